#include "support/WindowDriver.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/view/Component.h"
#include "platform/view/RetainedDrawing.h"
#include "support/OwnDisplay.h"
#include "support/WindowDamage.h"

// Xlib's headers come last: their macros (None, Bool, Status...) would reach the others.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/x11/gdkx.h>

namespace testing_support {

// What the drawing area has received of each kind, counted before any controller takes it.
struct WindowDriver::Received {
    int motion = 0, press = 0, release = 0, scroll = 0, keyPress = 0, keyRelease = 0;
};

namespace {

namespace view = platform::view;

const view::Node* findShown(const view::Node& node, const std::function<bool(const view::Node&)>& wanted) {
    if (wanted(node)) return &node;
    for (const auto& child : node.children())
        if (node.element().showsChild(node, *child))
            if (const view::Node* found = findShown(*child, wanted)) return found;
    return nullptr;
}

}  // namespace

GtkWidget* WindowDriver::drawingAreaIn(GtkWidget* widget) {
    if (GTK_IS_DRAWING_AREA(widget)) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = drawingAreaIn(child)) return found;
    return nullptr;
}

GtkGesture* WindowDriver::dragGestureOf(GtkWidget* area) {
    GListModel* controllers = gtk_widget_observe_controllers(area);
    GtkGesture* drag = nullptr;
    for (guint i = 0; i < g_list_model_get_n_items(controllers) && !drag; ++i) {
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_GESTURE_DRAG(controller)) drag = GTK_GESTURE(controller);
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    return drag;
}

namespace {

gboolean countEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
    auto* received = static_cast<WindowDriver::Received*>(data);
    switch (gdk_event_get_event_type(event)) {
        case GDK_MOTION_NOTIFY:
            ++received->motion;
            break;
        case GDK_BUTTON_PRESS:
            ++received->press;
            break;
        case GDK_BUTTON_RELEASE:
            ++received->release;
            break;
        case GDK_SCROLL:
            ++received->scroll;
            break;
        case GDK_KEY_PRESS:
            ++received->keyPress;
            break;
        case GDK_KEY_RELEASE:
            ++received->keyRelease;
            break;
        default:
            break;
    }
    return FALSE;
}

::Display* xDisplayOf(GtkWidget* widget) {
    GdkDisplay* display = widget ? gtk_widget_get_display(widget) : nullptr;
    return display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

}  // namespace

::testing::AssertionResult WindowDriver::displayReady() {
    // The program's own display before GTK opens any: a fixture that asks for a display before
    // its test asks for real input leaves that input no window of another test to land in.
    if (::testing::AssertionResult own = useOwnDisplay(); !own) return own;
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    // The platform asks GTK once and keeps the answer: a test of this program that asked before
    // the program's own display was there (by hand, with none given) leaves it no display.
    if (!platform::host::WindowHost::displayAvailable())
        return ::testing::AssertionFailure() << "GTK opens no display (DISPLAY=" << std::getenv("DISPLAY")
                                             << "; an earlier test of this program found none)";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default()))
        return ::testing::AssertionFailure() << "GTK's display is not the program's own X display";
    return ::testing::AssertionSuccess();
}

WindowDriver::WindowDriver(platform::host::WindowHost& host) : host_(host) {
    area_ = drawingAreaIn(host.window());
    if (!area_) return;
    drag_ = dragGestureOf(area_);
    // Counts what reaches the area, so real input is waited for until it has arrived.
    counting_ = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(counting_, GTK_PHASE_CAPTURE);
    auto* received = new Received;
    g_object_set_data_full(G_OBJECT(counting_), "received", received,
                           [](gpointer p) { delete static_cast<Received*>(p); });
    g_signal_connect(counting_, "event", G_CALLBACK(&countEvent), received);
    gtk_widget_add_controller(area_, counting_);
    g_object_add_weak_pointer(G_OBJECT(counting_), reinterpret_cast<gpointer*>(&counting_));
    g_object_add_weak_pointer(G_OBJECT(area_), reinterpret_cast<gpointer*>(&area_));
}

WindowDriver::~WindowDriver() {
    if (counting_) g_object_remove_weak_pointer(G_OBJECT(counting_), reinterpret_cast<gpointer*>(&counting_));
    if (area_) {
        g_object_remove_weak_pointer(G_OBJECT(area_), reinterpret_cast<gpointer*>(&area_));
        if (counting_) gtk_widget_remove_controller(area_, counting_);
    }
}

::testing::AssertionResult WindowDriver::realInputReady() {
    return displayReady();
}

bool WindowDriver::runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool WindowDriver::nextFrame() {
    const int drawn = host_.framesDrawn();
    return runUntil([&] { return host_.framesDrawn() > drawn && !host_.graph().needsUpdate(); });
}

const view::Node* WindowDriver::shown(const std::function<bool(const view::Node&)>& wanted) const {
    return host_.graph().root() ? findShown(*host_.graph().root(), wanted) : nullptr;
}

const view::Node* WindowDriver::shownIdentifier(const std::string& identifier) const {
    return shown([&](const view::Node& n) { return n.element().accessibilityIdentifier() == identifier; });
}

const view::Node* WindowDriver::shownText(const std::string& text) const {
    return shown([&](const view::Node& n) { return n.element().textContent(n) == text; });
}

bool WindowDriver::click(const view::Node* node) {
    if (!node || !drag_) return false;
    const view::Rect frame = node->visualFrame();
    g_signal_emit_by_name(drag_, "drag-begin", frame.midX(), frame.midY());
    g_signal_emit_by_name(drag_, "drag-end", 0.0, 0.0);
    return nextFrame();
}

bool WindowDriver::frames(int count) {
    const int target = host_.framesDrawn() + count;
    return runUntil([&] { return host_.framesDrawn() >= target; });
}

bool WindowDriver::press(const view::Node* node, double dx, int steps) {
    if (!node || !drag_ || steps < 1) return false;
    const view::Rect frame = node->visualFrame();
    g_signal_emit_by_name(drag_, "drag-begin", frame.midX(), frame.midY());
    for (int k = 1; k <= steps; ++k) {
        dragX_ = dx * k / steps;
        g_signal_emit_by_name(drag_, "drag-update", dragX_, 0.0);
        if (!frames(1)) return false;
    }
    return true;
}

bool WindowDriver::release() {
    if (!drag_) return false;
    g_signal_emit_by_name(drag_, "drag-end", dragX_, 0.0);
    dragX_ = 0;
    return frames(1);
}

Pixels WindowDriver::windowPixels() const {
    cairo_surface_t* kept = host_.graph().retainedDrawing().framePixels();
    if (!kept) return Pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), 1);
    cairo_surface_t* copy = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(kept), cairo_image_surface_get_height(kept));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, kept, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return Pixels(copy, host_.scaleFactor());
}

bool WindowDriver::showsTheWholeTree() const {
    if (!host_.graph().retainedDrawing().framePixels()) return false;
    const auto d = difference(windowPixels(), Pixels(host_.graph(), host_.scaleFactor()), 1);
    return d.largest <= 3 && d.shareBeyond < 0.001;
}

Pixels WindowDriver::onDisplayAtRest(const WindowDamage& damage) {
    std::unique_ptr<Pixels> shown;
    const bool shows = runUntil([&] {
        if (host_.graph().needsUpdate() || host_.graph().isAnimating() || !showsTheWholeTree()) return false;
        cairo_surface_t* surface = damage.shown();
        if (!surface) return false;
        shown = std::make_unique<Pixels>(surface, host_.scaleFactor());
        return difference(*shown, windowPixels(), 0).largest == 0;
    });
    EXPECT_TRUE(shows) << "the display never showed the whole window at rest";
    return shows ? std::move(*shown) : Pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), 1);
}

bool WindowDriver::rootPoint(view::Point point, int& x, int& y) const {
    ::Display* display = xDisplayOf(area_);
    if (!display) return false;
    GtkNative* native = gtk_widget_get_native(area_);
    double wx = 0, wy = 0, sx = 0, sy = 0;
    if (!native || !gtk_widget_translate_coordinates(area_, GTK_WIDGET(native), point.x, point.y, &wx, &wy))
        return false;
    gtk_native_get_surface_transform(native, &sx, &sy);
    const ::Window surface = gdk_x11_surface_get_xid(gtk_native_get_surface(native));
    int rx = 0, ry = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, surface, DefaultRootWindow(display), 0, 0, &rx, &ry, &child);
    const int scale = gtk_widget_get_scale_factor(area_);
    x = rx + int(std::lround((wx + sx) * scale));
    y = ry + int(std::lround((wy + sy) * scale));
    return true;
}

bool WindowDriver::send(const std::function<void()>& fake, int Received::*counter) {
    ::Display* display = xDisplayOf(area_);
    if (!display || !counting_) return false;
    auto* received = static_cast<Received*>(g_object_get_data(G_OBJECT(counting_), "received"));
    const int before = received->*counter;
    fake();
    XFlush(display);
    return runUntil([&] { return !counting_ || received->*counter > before; }) && counting_;
}

bool WindowDriver::pointerTo(view::Point point) {
    // The window takes the pointer once it is on the screen: after its first frame.
    if (!runUntil([&] { return host_.framesDrawn() > 0; })) return false;
    int x = 0, y = 0;
    if (!rootPoint(point, x, y)) return false;
    ::Display* display = xDisplayOf(area_);
    ::Window root = 0, child = 0;
    int px = 0, py = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    pointer_ = point;
    // The server reports no motion to where the pointer already is. With a button held that is the
    // drag staying put; with none, the pointer may have been left there by an earlier window of
    // the program, and this one (opened under it since) has not seen it come: it goes a pixel
    // aside first, so that the window sees it arrive, as a person's mouse would.
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &px, &py, &wx, &wy, &mask) &&
        px == x && py == y) {
        if (mask & (Button1Mask | Button2Mask | Button3Mask)) return true;
        if (!send([&] { XTestFakeMotionEvent(display, -1, x + 1, y, CurrentTime); }, &Received::motion))
            return false;
    }
    return send([&] { XTestFakeMotionEvent(display, -1, x, y, CurrentTime); }, &Received::motion);
}

bool WindowDriver::wheel(view::Point point, int steps, bool sideways) {
    if (!pointerTo(point)) return false;
    ::Display* display = xDisplayOf(area_);
    // Buttons 4 and 5 turn the wheel up and down, 6 and 7 sideways.
    const unsigned button = sideways ? (steps > 0 ? 7 : 6) : (steps > 0 ? 5 : 4);
    for (int i = 0; i < std::abs(steps); ++i) {
        if (!send(
                [&] {
                    XTestFakeButtonEvent(display, button, True, CurrentTime);
                    XTestFakeButtonEvent(display, button, False, CurrentTime);
                },
                &Received::scroll))
            return false;
    }
    return true;
}

bool WindowDriver::shiftWheel(view::Point point, int steps) {
    if (!pointerTo(point)) return false;
    ::Display* display = xDisplayOf(area_);
    const unsigned shift = XKeysymToKeycode(display, XK_Shift_L);
    if (!send([&] { XTestFakeKeyEvent(display, shift, True, CurrentTime); }, &Received::keyPress))
        return false;
    const bool turned = wheel(point, steps);
    return send([&] { XTestFakeKeyEvent(display, shift, False, CurrentTime); }, &Received::keyRelease) &&
           turned;
}

bool WindowDriver::mouseDrag(view::Point from, view::Point to, int steps) {
    return pointerTo(from) && mousePress() && mouseMoveTo(to, steps) && mouseRelease();
}

bool WindowDriver::mousePress() {
    ::Display* display = xDisplayOf(area_);
    return send([&] { XTestFakeButtonEvent(display, 1, True, CurrentTime); }, &Received::press);
}

bool WindowDriver::mouseMoveTo(view::Point to, int steps) {
    if (steps < 1) return false;
    const view::Point from = pointer_;
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        if (!pointerTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})) return false;
    }
    return true;
}

bool WindowDriver::mouseRelease() {
    ::Display* display = xDisplayOf(area_);
    const int drawn = host_.framesDrawn();
    if (!send([&] { XTestFakeButtonEvent(display, 1, False, CurrentTime); }, &Received::release))
        return false;
    // The frame that shows what the release did, when it changed anything.
    return runUntil([&] { return host_.framesDrawn() > drawn || !host_.graph().needsUpdate(); });
}

bool WindowDriver::mouseClick(view::Point point) {
    return pointerTo(point) && mousePress() && mouseRelease();
}

namespace {

const view::Node* scrollViewAround(const view::Node& node) {
    for (const view::Node* n = node.parent(); n; n = n->parent())
        if (n->element().typeName() == "ScrollView") return n;
    return nullptr;
}

bool liesInside(const view::Rect& outer, const view::Rect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.maxX() <= outer.maxX() + 0.5 &&
           inner.minY() >= outer.minY() - 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}

}  // namespace

bool WindowDriver::showsWhole(const view::Node& node) const {
    view::Rect area{{0, 0}, host_.graph().size()};
    if (const view::Node* scroll = scrollViewAround(node)) area = area.intersection(scroll->visualFrame());
    return liesInside(area, node.visualFrame());
}

const view::Node* WindowDriver::scrollIntoView(const std::function<const view::Node*()>& find,
                                               Scrolling how) {
    for (int turn = 0; turn < 40; ++turn) {
        const view::Node* node = find();
        if (!node) return nullptr;
        if (showsWhole(*node)) return node;
        const view::Node* scroll = scrollViewAround(*node);
        if (!scroll) return nullptr;
        const view::Rect area = scroll->visualFrame().intersection({{0, 0}, host_.graph().size()});
        const bool below = node->visualFrame().midY() > area.midY();
        if (how == Scrolling::wheel) {
            if (!wheel(area.center(), below ? 1 : -1)) return nullptr;
        } else {
            // A quarter of the view's height, in its middle: what the content moves by.
            const double reach = area.height() / 4;
            const view::Point from{area.midX(), area.midY() + (below ? reach / 2 : -reach / 2)};
            if (!mouseDrag(from, {from.x, from.y + (below ? -reach : reach)})) return nullptr;
        }
        if (!runUntil([&] { return !host_.graph().needsUpdate(); })) return nullptr;
    }
    const view::Node* node = find();
    return node && showsWhole(*node) ? node : nullptr;
}

bool WindowDriver::key(unsigned keysym, bool shift) {
    ::Display* display = xDisplayOf(area_);
    if (!display) return false;
    const unsigned code = XKeysymToKeycode(display, keysym);
    const unsigned shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    if (!code) return false;
    if (shift &&
        !send([&] { XTestFakeKeyEvent(display, shiftCode, True, CurrentTime); }, &Received::keyPress))
        return false;
    const bool pressed =
        send([&] { XTestFakeKeyEvent(display, code, True, CurrentTime); }, &Received::keyPress) &&
        send([&] { XTestFakeKeyEvent(display, code, False, CurrentTime); }, &Received::keyRelease);
    if (shift &&
        !send([&] { XTestFakeKeyEvent(display, shiftCode, False, CurrentTime); }, &Received::keyRelease))
        return false;
    return pressed;
}

bool WindowDriver::typeText(const std::string& text) {
    for (const char c : text) {
        const bool upper = c >= 'A' && c <= 'Z';
        const unsigned keysym = c == ' ' ? XK_space : unsigned(upper ? c - 'A' + 'a' : c);
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ') return false;
        if (!key(keysym, upper)) return false;
    }
    return true;
}

}  // namespace testing_support
