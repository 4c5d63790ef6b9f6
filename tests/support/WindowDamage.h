#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <vector>

#include "platform/view/Geometry.h"

struct _XDisplay;

namespace testing_support {

// What the X server sees drawn into a window: the rectangles the window's client draws into it,
// as the X Damage extension reports them to a connection of the test's own, in points of the
// window's drawing area (the window's frame and title bar, when GTK draws them, lie outside).
// `take` hands over what was reported since the last call, once the server has reported all the
// client sent it.
class WindowDamage {
  public:
    // Watches the window that holds `area`, once it is on the screen.
    explicit WindowDamage(GtkWidget* area);
    ~WindowDamage();
    WindowDamage(const WindowDamage&) = delete;
    WindowDamage& operator=(const WindowDamage&) = delete;

    // Whether the display is an X display with the Damage extension and the window is watched.
    bool ready() const { return damage_ != 0; }
    std::vector<platform::view::Rect> take();
    // What the window shows of the drawing area now, as the X server has it: an opaque image in
    // device pixels (the caller's to destroy); null when it cannot be read.
    cairo_surface_t* shown() const;

  private:
    GtkWidget* area_;
    ::_XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long damage_ = 0;
    int eventBase_ = 0;
    platform::view::Point origin_;  // the drawing area's top-left corner in the window
};

}  // namespace testing_support
