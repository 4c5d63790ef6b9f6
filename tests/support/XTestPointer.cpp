#include "support/XTestPointer.h"

#include "support/WindowDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/x11/gdkx.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace testing_support {

namespace {

namespace view = platform::view;

bool near(double a, double b) {
    return std::abs(a - b) < 0.75;
}

}  // namespace

// What the window has taken in: the pointer's last place over the drawing area, and the
// drawing area's own drag gesture's presses, moves and releases.
struct XTestPointer::Watch {
    GtkEventController* motion = nullptr;
    GtkGesture* drag = nullptr;
    view::Point seen;
    view::Point pressedAt;
    view::Size dragged;
    int presses = 0;
    int releases = 0;
    int updates = 0;

    static void moved(GtkEventControllerMotion*, double x, double y, gpointer data) {
        static_cast<Watch*>(data)->seen = {x, y};
    }
    static void began(GtkGestureDrag*, double x, double y, gpointer data) {
        auto* watch = static_cast<Watch*>(data);
        watch->pressedAt = {x, y};
        watch->dragged = {};
        ++watch->presses;
    }
    static void updated(GtkGestureDrag*, double dx, double dy, gpointer data) {
        auto* watch = static_cast<Watch*>(data);
        watch->dragged = {dx, dy};
        ++watch->updates;
    }
    static void ended(GtkGestureDrag*, double, double, gpointer data) { ++static_cast<Watch*>(data)->releases; }
};

XTestPointer::XTestPointer(platform::host::WindowHost& host) : host_(host) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display) || !host.window()) return;
    Display* x = gdk_x11_display_get_xdisplay(display);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor)) return;
    area_ = WindowDriver::drawingAreaIn(host.window());
    if (!area_) return;
    watch_ = new Watch;
    watch_->drag = WindowDriver::dragGestureOf(area_);
    if (!watch_->drag) {
        area_ = nullptr;
        return;
    }
    watch_->motion = gtk_event_controller_motion_new();
    g_signal_connect(watch_->motion, "motion", G_CALLBACK(&Watch::moved), watch_);
    gtk_widget_add_controller(area_, watch_->motion);
    g_signal_connect_after(watch_->drag, "drag-begin", G_CALLBACK(&Watch::began), watch_);
    g_signal_connect_after(watch_->drag, "drag-update", G_CALLBACK(&Watch::updated), watch_);
    g_signal_connect_after(watch_->drag, "drag-end", G_CALLBACK(&Watch::ended), watch_);
    display_ = x;
}

XTestPointer::~XTestPointer() {
    if (down_) release();
    if (watch_ && area_ && GTK_IS_WIDGET(area_)) {
        g_signal_handlers_disconnect_by_data(watch_->drag, watch_);
        gtk_widget_remove_controller(area_, watch_->motion);
    }
    delete watch_;
}

bool XTestPointer::waitFor(const std::function<bool()>& done) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool XTestPointer::rootPoint(view::Point point, int& x, int& y) const {
    GtkNative* native = gtk_widget_get_native(area_);
    GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
    if (!surface) return false;
    double sx = 0, sy = 0;
    gtk_native_get_surface_transform(native, &sx, &sy);
    graphene_point_t inWindow;
    const graphene_point_t origin = GRAPHENE_POINT_INIT(float(point.x), float(point.y));
    if (!gtk_widget_compute_point(area_, GTK_WIDGET(native), &origin, &inWindow)) return false;
    ::Window child = 0;
    int rootX = 0, rootY = 0;
    const ::Window window = gdk_x11_surface_get_xid(surface);
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &rootX, &rootY, &child);
    x = rootX + int(std::lround(sx + inWindow.x));
    y = rootY + int(std::lround(sy + inWindow.y));
    return true;
}

bool XTestPointer::moveTo(view::Point point) {
    // The window takes the pointer once it is on the screen: after its first frame.
    if (!ready() || !waitFor([&] { return host_.framesDrawn() > 0; })) return false;
    int x = 0, y = 0;
    if (!rootPoint(point, x, y)) return false;
    // What the window will report: the whole pixel the pointer lands on.
    int ax = 0, ay = 0;
    rootPoint({0, 0}, ax, ay);
    const view::Point expected{double(x - ax), double(y - ay)};
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
    at_ = expected;
    if (down_)
        return waitFor([&] {
            return near(watch_->pressedAt.x + watch_->dragged.width, expected.x) &&
                   near(watch_->pressedAt.y + watch_->dragged.height, expected.y);
        });
    return waitFor([&] { return near(watch_->seen.x, expected.x) && near(watch_->seen.y, expected.y); });
}

bool XTestPointer::press() {
    if (!ready() || down_) return false;
    const int before = watch_->presses;
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    down_ = true;
    return waitFor([&] { return watch_->presses > before; });
}

bool XTestPointer::release() {
    if (!ready() || !down_) return false;
    const int before = watch_->releases;
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    down_ = false;
    if (!waitFor([&] { return watch_->releases > before; })) return false;
    // The frame that shows what the release did.
    const int drawn = host_.framesDrawn();
    return waitFor([&] { return host_.framesDrawn() > drawn || !host_.graph().needsUpdate(); });
}

bool XTestPointer::click(view::Point point) {
    return moveTo(point) && press() && release();
}

bool XTestPointer::drag(view::Point from, view::Point to, int steps) {
    if (steps < 1 || !moveTo(from) || !press()) return false;
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        if (!moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})) return false;
    }
    return release();
}

}  // namespace testing_support
