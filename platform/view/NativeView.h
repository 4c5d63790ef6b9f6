#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/view/Geometry.h"
#include "platform/view/View.h"

typedef struct _GtkWidget GtkWidget;

namespace platform::view {

// Something native shown by a view: a GTK widget (a web view, a video) kept at the frame of
// its node. Without a display there is no widget; the node draws a labelled placeholder and
// the object records what it was asked, for tests.
class NativeWidget {
  public:
    virtual ~NativeWidget() = default;
    // The widget, or null when there is no display.
    virtual GtkWidget* widget() = 0;
    // The text of the placeholder drawn in its place headless.
    virtual std::string placeholderLabel() const = 0;
    // A background (a looping clip) sits behind the drawn views, which show through
    // where they draw nothing; other widgets sit in front and take the touches.
    virtual bool isBackground() const { return false; }
    // The size of what it shows, its own (a clip's picture size), once it knows it: where
    // layout offers it no size it takes this one, and the placeholder's without it.
    virtual std::optional<Size> idealSize() const { return std::nullopt; }
    // Whether it has anything to show yet (a clip before its first picture has not). Until it
    // has, a background leaves the views drawn behind it showing.
    virtual bool hasContent() const { return true; }
    // Called on the main thread when `idealSize` or `hasContent` changes: the view showing the
    // widget lays it out and draws it again.
    void setOnContentChange(std::function<void()> action) { onContentChange_ = std::move(action); }

    // The frame it was last placed at, in the window's points, as drawn (the scales and offsets
    // of the views around it applied); empty before layout.
    const std::optional<Rect>& frame() const { return frame_; }
    void setFrame(const Rect& frame) { frame_ = frame; }

  protected:
    void contentChanged() const {
        if (onContentChange_) onContentChange_();
    }

  private:
    std::optional<Rect> frame_;
    std::function<void()> onContentChange_;
};

// Where a window puts native widgets: attach once, move to each new frame, detach when the
// node goes. A host that has none leaves the placeholders.
class NativeWidgetHost {
  public:
    virtual ~NativeWidgetHost() = default;
    virtual void attach(GtkWidget* widget, bool behindContent) = 0;
    virtual void place(GtkWidget* widget, const Rect& frame) = 0;
    virtual void detach(GtkWidget* widget) = 0;
};
// The host of native widgets for views of the environment below (set by the window host).
struct NativeWidgetHostKey {
    using Value = NativeWidgetHost*;
    static Value defaultValue() { return nullptr; }
};

// A view that shows `native` at its frame; it takes the space it is offered.
View NativeView(std::shared_ptr<NativeWidget> native);

}  // namespace platform::view
