#include "platform/host/WindowHost.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/core/Console.h"
#include "platform/host/AppActivity.h"
#include "platform/host/FrameLayers.h"
#include "platform/host/WindowTraits.h"
#include "platform/view/Display.h"
#include "platform/view/ImageCatalog.h"
#include "platform/view/NativeView.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/SurfacePool.h"
#include "platform/view/TextInput.h"

namespace {

// The window's drawing area: a drawing area whose picture is the host's stack of layers (see
// FrameLayers) rather than one drawing made anew each frame.
struct StratovaneFrameArea {
    GtkDrawingArea parent_instance;
    platform::host::WindowHost* host;
};
struct StratovaneFrameAreaClass {
    GtkDrawingAreaClass parent_class;
};

G_DEFINE_TYPE(StratovaneFrameArea, stratovane_frame_area, GTK_TYPE_DRAWING_AREA)

void stratovane_frame_area_init(StratovaneFrameArea* area) {
    area->host = nullptr;
}

}  // namespace

namespace platform::host {

// Native widgets sit in two layers around the drawing: backgrounds below it (the drawing
// cuts a hole where they show), the others above it. Each is given its frame as it is: a
// background scaled past the window's edges reaches past them, cropped by the window.
class WindowHost::NativeHost final : public view::NativeWidgetHost {
  public:
    NativeHost(GtkWidget* overlay, GtkWidget* behind) : overlay_(overlay), behind_(behind) {
        for (GtkWidget* layer : {overlay_, behind_})
            g_signal_connect(layer, "get-child-position", G_CALLBACK(&NativeHost::childPosition), this);
    }
    void attach(GtkWidget* widget, bool behindContent) override {
        if (gtk_widget_get_parent(widget)) return;
        gtk_overlay_add_overlay(GTK_OVERLAY(behindContent ? behind_ : overlay_), widget);
    }
    void place(GtkWidget* widget, const view::Rect& frame) override {
        const GdkRectangle r{int(std::floor(frame.minX())), int(std::floor(frame.minY())),
                             std::max(0, int(std::lround(frame.width()))),
                             std::max(0, int(std::lround(frame.height())))};
        auto& kept = frames_[widget];
        if (kept.x == r.x && kept.y == r.y && kept.width == r.width && kept.height == r.height) return;
        kept = r;
        gtk_widget_set_size_request(widget, r.width, r.height);
        if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_widget_queue_allocate(parent);
    }
    void detach(GtkWidget* widget) override {
        frames_.erase(widget);
        if (gtk_widget_get_parent(widget) == overlay_)
            gtk_overlay_remove_overlay(GTK_OVERLAY(overlay_), widget);
        if (gtk_widget_get_parent(widget) == behind_)
            gtk_overlay_remove_overlay(GTK_OVERLAY(behind_), widget);
    }

  private:
    // The layers ask where each of their widgets goes; the drawing area is theirs to place.
    static gboolean childPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data) {
        auto* self = static_cast<NativeHost*>(data);
        auto it = self->frames_.find(widget);
        if (it == self->frames_.end()) return FALSE;
        *allocation = it->second;
        return TRUE;
    }
    GtkWidget* overlay_;
    GtkWidget* behind_;
    std::unordered_map<GtkWidget*, GdkRectangle> frames_;
};

struct WindowHost::Callbacks {
    static void snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
        auto* host = reinterpret_cast<StratovaneFrameArea*>(widget)->host;
        if (!host) return;
        const view::Size size{double(gtk_widget_get_width(widget)), double(gtk_widget_get_height(widget))};
        if (size.width <= 0 || size.height <= 0) return;
        host->graph_->setSize(size);
        reportWindowTraits(*host->graph_, size);
        if (host->graph_->needsUpdate()) host->graph_->update();
        // Only what changed since the last frame is drawn anew, and only that is handed on as new.
        const double scale = host->scaleFactor();
        host->drawnAnew_ = host->graph_->drawKeptFrame(scale);
        host->layers_->update(host->graph_->retainedDrawing().framePixels(), scale, size, host->drawnAnew_);
        host->layers_->appendTo(snapshot);
        ++host->framesDrawn_;
    }
    static gboolean tick(GtkWidget*, GdkFrameClock* clock, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->tick_ = 0;
        // An animation that ends before the frame it starts in is on the screen shows its end.
        gint64 interval = 0;
        gdk_frame_clock_get_refresh_info(clock, gdk_frame_clock_get_frame_time(clock), &interval, nullptr);
        host->graph_->setFrameInterval(interval > 0 ? double(interval) / G_USEC_PER_SEC : 1.0 / 60);
        host->graph_->update();
        // The window is drawn again only where a frame changes its pixels.
        if (host->graph_->needsDrawing()) gtk_widget_queue_draw(host->area_);
        return G_SOURCE_REMOVE;
    }
    static void resize(GtkDrawingArea*, int width, int height, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->graph_->setSize({double(width), double(height)});
        reportWindowTraits(*host->graph_, {double(width), double(height)});
    }
    static void dragBegin(GtkGestureDrag*, double x, double y, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->dragStart_ = {x, y};
        gtk_widget_grab_focus(host->area_);
        host->pointer_->down({x, y});
    }
    static void dragUpdate(GtkGestureDrag*, double dx, double dy, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->pointer_->move({host->dragStart_.x + dx, host->dragStart_.y + dy});
    }
    static void dragEnd(GtkGestureDrag*, double dx, double dy, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->pointer_->up({host->dragStart_.x + dx, host->dragStart_.y + dy});
    }
    static void motion(GtkEventControllerMotion*, double x, double y, gpointer data) {
        static_cast<WindowHost*>(data)->pointerAt_ = {x, y};
    }
    static gboolean scroll(GtkEventControllerScroll* controller, double dx, double dy, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        // A touchpad scrolls by pixels; a wheel by steps, sideways while shift is held.
        if (gtk_event_controller_scroll_get_unit(controller) == GDK_SCROLL_UNIT_SURFACE)
            return host->scrolled({dx, dy}, view::ScrollUnit::points);
        const auto modifiers = gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
        if ((modifiers & GDK_SHIFT_MASK) && dx == 0) std::swap(dx, dy);
        return host->scrolled({dx, dy}, view::ScrollUnit::wheelSteps);
    }
    static void decelerate(GtkEventControllerScroll* controller, double vx, double vy, gpointer data) {
        // Only a touchpad's movement carries on; a wheel's steps stop where they are.
        if (gtk_event_controller_scroll_get_unit(controller) != GDK_SCROLL_UNIT_SURFACE) return;
        static_cast<WindowHost*>(data)->decelerate({vx, vy});
    }
    static void zoomBegan(GtkGesture* gesture, GdkEventSequence*, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        double x = 0, y = 0;
        if (!gtk_gesture_get_bounding_box_center(gesture, &x, &y)) return;
        // Two fingers down: the one-finger gesture under way gives way to the pinch.
        host->pointer_->cancel();
        host->pointer_->magnifyBegan({x, y});
    }
    static void zoomChanged(GtkGestureZoom*, double scale, gpointer data) {
        static_cast<WindowHost*>(data)->pointer_->magnifyChanged(scale);
    }
    static void zoomEnded(GtkGesture*, GdkEventSequence*, gpointer data) {
        static_cast<WindowHost*>(data)->pointer_->magnifyEnded();
    }
    static gboolean key(GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        if (host->onKey_ && host->onKey_(keyval)) return TRUE;
        // Otherwise the keys type into the focused text field.
        auto& input = view::TextInput::shared();
        if (!input.focused()) return FALSE;
        if (keyval == GDK_KEY_BackSpace) {
            input.deleteBackward();
        } else if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
            input.submit();
        } else if (keyval == GDK_KEY_Escape) {
            input.resign();
        } else if (const gunichar c = gdk_keyval_to_unicode(keyval); c >= 0x20) {
            char utf8[8] = {};
            g_unichar_to_utf8(c, utf8);
            input.insertText(utf8);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    static void activeChanged(GObject* window, GParamSpec*, gpointer data) {
        static_cast<WindowHost*>(data)->activity_->activeChanged(gtk_window_is_active(GTK_WINDOW(window)));
    }
    static void destroyed(GtkWidget*, gpointer data) {
        auto* host = static_cast<WindowHost*>(data);
        host->open_ = false;
        host->window_ = nullptr;
        host->area_ = nullptr;
    }
};

bool WindowHost::displayAvailable() {
    return view::displayAvailable();
}

WindowHost::WindowHost(view::View root, Options options)
    : graph_(std::make_unique<view::ViewGraph>(std::move(root), options.size)),
      pointer_(std::make_unique<view::PointerInput>(*graph_)) {
    reportWindowTraits(*graph_, options.size);
    if (!displayAvailable()) {
        core::consoleLog("No display: the window cannot be opened");
        return;
    }
    window_ = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(window_), options.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), int(options.size.width), int(options.size.height));
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
    area_ = GTK_WIDGET(g_object_new(stratovane_frame_area_get_type(), nullptr));
    reinterpret_cast<StratovaneFrameArea*>(area_)->host = this;
    layers_ = std::make_unique<FrameLayers>();
    // Pixels kept for frames that stopped coming at their size (a scroll that ended, a size the
    // window left) go back to the system, whatever else the window goes on drawing.
    view::SurfacePool::shared().setIdleTime(kSpareSeconds);
    gtk_widget_set_focusable(area_, TRUE);
    g_signal_connect(area_, "resize", G_CALLBACK(&Callbacks::resize), this);

    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(&Callbacks::dragBegin), this);
    g_signal_connect(drag, "drag-update", G_CALLBACK(&Callbacks::dragUpdate), this);
    g_signal_connect(drag, "drag-end", G_CALLBACK(&Callbacks::dragEnd), this);
    gtk_widget_add_controller(area_, GTK_EVENT_CONTROLLER(drag));

    GtkEventController* scroll = gtk_event_controller_scroll_new(GtkEventControllerScrollFlags(
        GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES | GTK_EVENT_CONTROLLER_SCROLL_KINETIC));
    g_signal_connect(scroll, "scroll", G_CALLBACK(&Callbacks::scroll), this);
    g_signal_connect(scroll, "decelerate", G_CALLBACK(&Callbacks::decelerate), this);
    gtk_widget_add_controller(area_, scroll);

    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "motion", G_CALLBACK(&Callbacks::motion), this);
    g_signal_connect(motion, "enter", G_CALLBACK(&Callbacks::motion), this);
    gtk_widget_add_controller(area_, motion);

    GtkGesture* zoom = gtk_gesture_zoom_new();
    g_signal_connect(zoom, "begin", G_CALLBACK(&Callbacks::zoomBegan), this);
    g_signal_connect(zoom, "scale-changed", G_CALLBACK(&Callbacks::zoomChanged), this);
    g_signal_connect(zoom, "end", G_CALLBACK(&Callbacks::zoomEnded), this);
    gtk_widget_add_controller(area_, GTK_EVENT_CONTROLLER(zoom));

    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed", G_CALLBACK(&Callbacks::key), this);
    gtk_widget_add_controller(area_, keys);

    // Layers from the back: background widgets, the drawing, widgets in front.
    GtkWidget* behind = gtk_overlay_new();
    gtk_widget_set_hexpand(behind, TRUE);
    gtk_widget_set_vexpand(behind, TRUE);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), behind);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), area_);
    gtk_overlay_set_measure_overlay(GTK_OVERLAY(overlay), area_, TRUE);
    native_ = std::make_unique<NativeHost>(overlay, behind);
    graph_->setEnvironment(
        [host = native_.get()](view::EnvironmentValues& e) { e.set<view::NativeWidgetHostKey>(host); });
    gtk_window_set_child(GTK_WINDOW(window_), overlay);
    g_signal_connect(window_, "destroy", G_CALLBACK(&Callbacks::destroyed), this);
    // The window's focus stands for the app going to the background and coming back.
    activity_ = std::make_unique<AppActivity>();
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(&Callbacks::activeChanged), this);
    graph_->setFrameRequester([this] { requestFrame(); });
}

WindowHost::~WindowHost() {
    // The tree goes first, so its native views leave the window before it closes; the window
    // calls the tree no more meanwhile.
    if (area_) {
        if (tick_) gtk_widget_remove_tick_callback(area_, tick_);
        tick_ = 0;
        reinterpret_cast<StratovaneFrameArea*>(area_)->host = nullptr;
        g_signal_handlers_disconnect_by_data(area_, this);
    }
    // Closing is not the app going to the background.
    if (window_)
        g_signal_handlers_disconnect_by_func(window_, reinterpret_cast<gpointer>(&Callbacks::activeChanged),
                                             this);
    pointer_.reset();
    graph_.reset();
    close();
    native_.reset();
    layers_.reset();
}

void WindowHost::show() {
    if (!window_) return;
    open_ = true;
    gtk_window_present(GTK_WINDOW(window_));
    // Realizing the window has just given it no icon.
    if (!icon_.empty()) applyIcon();
    gtk_widget_grab_focus(area_);
    requestFrame();
}

void WindowHost::setIcon(std::string asset) {
    icon_ = std::move(asset);
    if (window_ && gtk_widget_get_realized(window_)) applyIcon();
}

// The picture goes to the window's surface as it is. (An icon name would have GTK read the
// whole icon theme the first time, on the way to the first frame.)
void WindowHost::applyIcon() {
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    if (!surface || !GDK_IS_TOPLEVEL(surface)) return;
    const view::ImageCatalog::Picture* picture = view::ImageCatalog::shared().asset(icon_);
    if (!picture) {
        gdk_toplevel_set_icon_list(GDK_TOPLEVEL(surface), nullptr);
        return;
    }
    const int side = int(std::lround(kIconPoints * scaleFactor()));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(image);
    picture->draw(cr, {{0, 0}, {double(side), double(side)}});
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const int stride = cairo_image_surface_get_stride(image);
    GBytes* bytes = g_bytes_new(cairo_image_surface_get_data(image), gsize(stride) * gsize(side));
    cairo_surface_destroy(image);
    // Cairo's ARGB32 is GDK's default memory format.
    GdkTexture* texture = gdk_memory_texture_new(side, side, GDK_MEMORY_DEFAULT, bytes, gsize(stride));
    g_bytes_unref(bytes);
    GList* icons = g_list_append(nullptr, texture);
    gdk_toplevel_set_icon_list(GDK_TOPLEVEL(surface), icons);
    g_list_free_full(icons, g_object_unref);
}

void WindowHost::close() {
    if (!window_) return;
    if (tick_ && area_) gtk_widget_remove_tick_callback(area_, tick_);
    tick_ = 0;
    GtkWidget* window = window_;
    gtk_window_destroy(GTK_WINDOW(window));
    window_ = nullptr;
    area_ = nullptr;
    open_ = false;
}

void WindowHost::run() {
    while (open_) g_main_context_iteration(nullptr, TRUE);
}

double WindowHost::scaleFactor() const {
    return area_ ? gtk_widget_get_scale_factor(area_) : 1;
}

bool WindowHost::scrolled(view::Size delta, view::ScrollUnit unit) {
    if (pointer_->scroll(pointerAt_, delta, unit)) return true;
    if (!onScroll_) return false;
    if (unit == view::ScrollUnit::points)
        delta = {delta.width / kSurfacePointsPerWheelStep, delta.height / kSurfacePointsPerWheelStep};
    onScroll_(delta.width, delta.height);
    return true;
}

void WindowHost::decelerate(view::Size velocity) {
    pointer_->scrollDecelerate(velocity);
}

void WindowHost::requestFrame() {
    if (!area_ || tick_) return;
    // The next frame of the window's frame clock updates the tree and draws it.
    tick_ = gtk_widget_add_tick_callback(area_, &Callbacks::tick, this, nullptr);
    ++framesRequested_;
}

}  // namespace platform::host

namespace {

void stratovane_frame_area_class_init(StratovaneFrameAreaClass* klass) {
    GTK_WIDGET_CLASS(klass)->snapshot = &platform::host::WindowHost::Callbacks::snapshot;
}

}  // namespace
