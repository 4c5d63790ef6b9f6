#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/host/WindowHost.h"
#include "platform/view/Geometry.h"

typedef struct _XDisplay Display;

namespace testing_support {

// The mouse of the X server, moved and pressed through the XTest extension: what a person does
// with a real pointer reaches the window through X, GDK and the window's own gestures. Each step
// waits until the window has taken the event in (its drag gesture or a motion watcher has seen
// it), never a fixed time. Points are the window's drawing's. Tests that use it run on a
// display of their own (`PrivateDisplay`), so that no other test moves the pointer meanwhile.
class XTestPointer {
  public:
    explicit XTestPointer(platform::host::WindowHost& host);
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    // Whether the display is an X server with XTest and the window's drawing area was found.
    bool ready() const { return display_ != nullptr && area_ != nullptr; }

    // Moves the pointer to `point` (with the button up or down) and waits until the window has
    // seen it there.
    bool moveTo(platform::view::Point point);
    bool press();
    bool release();
    // A click: move, press, release.
    bool click(platform::view::Point point);
    // Presses at `from`, moves to `to` in `steps` even steps, each taken in before the next,
    // and releases there.
    bool drag(platform::view::Point from, platform::view::Point to, int steps);

  private:
    struct Watch;
    bool rootPoint(platform::view::Point point, int& x, int& y) const;
    bool waitFor(const std::function<bool()>& done) const;

    platform::host::WindowHost& host_;
    Display* display_ = nullptr;
    GtkWidget* area_ = nullptr;
    Watch* watch_ = nullptr;
    platform::view::Point at_;
    bool down_ = false;
};

}  // namespace testing_support
