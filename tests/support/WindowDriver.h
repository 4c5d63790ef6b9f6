#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/host/WindowHost.h"
#include "platform/view/Component.h"
#include "platform/view/Node.h"

namespace testing_support {

// Drives an app window in a test (under Xvfb in the test run) the way a person would: clicks go in
// through the window's own pointer gesture, frames come from its frame clock, and the GLib main loop
// runs in between. Only what is on show is found: covered pages and unselected tabs are left out.
class WindowDriver {
  public:
    explicit WindowDriver(platform::host::WindowHost& host);

    // Whether windows can be opened here; asks GTK for its plain cairo drawing first, which Xvfb
    // can give. A test without a display skips.
    static bool displayReady();

    // The drawing area in a window, and the drag gesture on it that takes the pointer.
    static GtkWidget* drawingAreaIn(GtkWidget* widget);
    static GtkGesture* dragGestureOf(GtkWidget* area);

    // Whether the window's drawing area and its pointer gesture were found.
    bool ready() const { return drag_ != nullptr; }

    // Runs the main loop until `done` holds or 20 seconds have passed.
    bool runUntil(const std::function<bool()>& done);
    // Runs until a frame has been drawn after now, so what was asked for is on the screen.
    bool nextFrame();

    const platform::view::Node* shown(const std::function<bool(const platform::view::Node&)>& wanted) const;
    const platform::view::Node* shownIdentifier(const std::string& identifier) const;
    const platform::view::Node* shownText(const std::string& text) const;
    template <typename C>
    const platform::view::Node* shownComponent() const {
        return shown([](const platform::view::Node& n) { return platform::view::showsComponent<C>(n); });
    }
    // The view state of the component `C` on show, none while it is not.
    template <typename C>
    const typename C::State* shownState() const {
        const auto* node = shownComponent<C>();
        return node ? platform::view::componentState<C>(*node) : nullptr;
    }

    // A click at the centre of a node; false when there is no node or no frame followed.
    bool click(const platform::view::Node* node);
    // Runs until `count` more frames have been drawn, whether or not more are to come (a
    // repeating animation never lets the window settle).
    bool frames(int count);
    // Presses at the centre of a node, moves `dx` across a frame per step and holds there (the
    // finger stays down); `release` lifts it. Without movement the two are a tap. False when
    // there is no node or the frames stop.
    bool press(const platform::view::Node* node, double dx, int steps = 8);
    bool release();

  private:
    platform::host::WindowHost& host_;
    GtkGesture* drag_ = nullptr;
    double dragX_ = 0;
};

}  // namespace testing_support
