#include "support/WindowDamage.h"

#include <cstdint>
#include <cstdlib>

// Xlib's headers come last: their macros (None, Bool, Status...) would reach the others.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <gdk/x11/gdkx.h>

namespace testing_support {

WindowDamage::WindowDamage(GtkWidget* area) : area_(area) {
    GdkDisplay* gdkDisplay = area ? gtk_widget_get_display(area) : nullptr;
    GtkNative* native = area ? gtk_widget_get_native(area) : nullptr;
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay) || !native) return;
    GdkSurface* surface = gtk_native_get_surface(native);
    if (!surface) return;
    // The drawing area's corner in the surface: through its widget ancestors to the native, and
    // the native's own offset in its surface (a frame GTK draws).
    graphene_point_t corner = GRAPHENE_POINT_INIT(0, 0), inNative;
    if (!gtk_widget_compute_point(area, GTK_WIDGET(native), &corner, &inNative)) return;
    double sx = 0, sy = 0;
    gtk_native_get_surface_transform(native, &sx, &sy);
    origin_ = {inNative.x + sx, inNative.y + sy};

    display_ = XOpenDisplay(gdk_display_get_name(gdkDisplay));
    if (!display_) return;
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &eventBase_, &errorBase)) return;
    window_ = gdk_x11_surface_get_xid(surface);
    damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
    XSync(display_, False);
}

WindowDamage::~WindowDamage() {
    if (!display_) return;
    if (damage_) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

std::vector<platform::view::Rect> WindowDamage::take() {
    std::vector<platform::view::Rect> out;
    if (!damage_) return out;
    // The window's client sends its drawing first; then the server has reported it all once this
    // connection's round trip is back.
    GdkDisplay* gdkDisplay = gtk_widget_get_display(area_);
    if (gdkDisplay && GDK_IS_X11_DISPLAY(gdkDisplay)) XSync(gdk_x11_display_get_xdisplay(gdkDisplay), False);
    XSync(display_, False);
    const double scale = gtk_widget_get_scale_factor(area_);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != eventBase_ + XDamageNotify) continue;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        out.push_back({{notify.area.x / scale - origin_.x, notify.area.y / scale - origin_.y},
                       {notify.area.width / scale, notify.area.height / scale}});
    }
    return out;
}

cairo_surface_t* WindowDamage::shown() const {
    if (!damage_) return nullptr;
    GdkDisplay* gdkDisplay = gtk_widget_get_display(area_);
    if (gdkDisplay && GDK_IS_X11_DISPLAY(gdkDisplay)) XSync(gdk_x11_display_get_xdisplay(gdkDisplay), False);
    const double scale = gtk_widget_get_scale_factor(area_);
    const int x = int(origin_.x * scale), y = int(origin_.y * scale);
    const int width = int(gtk_widget_get_width(area_) * scale),
              height = int(gtk_widget_get_height(area_) * scale);
    XImage* image = XGetImage(display_, window_, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    cairo_surface_t* out = nullptr;
    if (image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
        image->blue_mask == 0xff) {
        out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        unsigned char* data = cairo_image_surface_get_data(out);
        const int stride = cairo_image_surface_get_stride(out);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(row) * stride)[column] =
                    0xff000000u | std::uint32_t(XGetPixel(image, column, row));
        cairo_surface_mark_dirty(out);
    }
    XDestroyImage(image);
    return out;
}

}  // namespace testing_support
