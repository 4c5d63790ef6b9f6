#include "support/WindowDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/view/Component.h"

namespace testing_support {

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

bool WindowDriver::displayReady() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    return platform::host::WindowHost::displayAvailable();
}

WindowDriver::WindowDriver(platform::host::WindowHost& host) : host_(host) {
    if (GtkWidget* area = drawingAreaIn(host.window())) drag_ = dragGestureOf(area);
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

}  // namespace testing_support
