#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/view/ViewGraph.h"

// The rendered pixels of a graph, read back in points for test assertions.
class Pixels {
  public:
    struct RGBA {
        int r, g, b, a;
    };
    Pixels(const platform::view::ViewGraph& graph, double scale = 2)
        : surface_(platform::host::HeadlessHost::renderImage(graph, scale), cairo_surface_destroy),
          scale_(scale) {}
    // Takes an image surface (ARGB) of `scale` pixels a point.
    Pixels(cairo_surface_t* adopted, double scale)
        : surface_(adopted, cairo_surface_destroy), scale_(scale) {}
    cairo_surface_t* surface() const { return surface_.get(); }
    double scale() const { return scale_; }

    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // The colour at a point (in points), un-premultiplied.
    RGBA at(double x, double y) const {
        const int px = int(std::floor(x * scale_)), py = int(std::floor(y * scale_));
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        const auto p = *reinterpret_cast<const std::uint32_t*>(data + py * stride + px * 4);
        const int a = int(p >> 24);
        auto un = [a](int c) { return a ? c * 255 / a : 0; };
        return {un(int((p >> 16) & 0xFF)), un(int((p >> 8) & 0xFF)), un(int(p & 0xFF)), a};
    }
    // The share of pixels in a rectangle (points) that differ from the colour `background`.
    double coverage(const platform::view::Rect& r, RGBA background) const {
        int total = 0, inked = 0;
        for (double y = r.minY(); y < r.maxY(); y += 1 / scale_)
            for (double x = r.minX(); x < r.maxX(); x += 1 / scale_) {
                auto p = at(x, y);
                ++total;
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                        std::abs(p.b - background.b) >
                    30)
                    ++inked;
            }
        return total ? double(inked) / total : 0;
    }

  private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    double scale_;
};

// Compares colours within a tolerance.
inline bool near(Pixels::RGBA p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Two renderings of the same size, pixel by pixel: the largest difference of a channel
// (premultiplied), and the share of pixels where a channel differs by more than `tolerance`.
struct PixelDifference {
    int largest = 0;
    double shareBeyond = 0;
};
inline PixelDifference difference(const Pixels& a, const Pixels& b, int tolerance = 2) {
    PixelDifference d;
    if (a.width() != b.width() || a.height() != b.height()) return {255, 1};
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const unsigned char* pa = cairo_image_surface_get_data(a.surface());
    const unsigned char* pb = cairo_image_surface_get_data(b.surface());
    const int sa = cairo_image_surface_get_stride(a.surface()),
              sb = cairo_image_surface_get_stride(b.surface());
    long beyond = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = *reinterpret_cast<const std::uint32_t*>(pa + y * sa + x * 4);
            const auto q = *reinterpret_cast<const std::uint32_t*>(pb + y * sb + x * 4);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            d.largest = std::max(d.largest, most);
            if (most > tolerance) ++beyond;
        }
    d.shareBeyond = double(beyond) / (double(a.width()) * a.height());
    return d;
}

// The same for one area: the whole pixels inside `area` (points) of `a` against those of the area
// of its size at `at` in `b`, both of one scale; `corners` leaves out a square of that side
// (points) at each corner, where a rounded outline shows what lies beneath.
inline PixelDifference difference(const Pixels& a, const platform::view::Rect& area, const Pixels& b,
                                  platform::view::Point at, double corners = 0, int tolerance = 2) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    const double s = a.scale();
    const long x0 = std::lround(std::ceil(area.minX() * s)), x1 = std::lround(std::floor(area.maxX() * s));
    const long y0 = std::lround(std::ceil(area.minY() * s)), y1 = std::lround(std::floor(area.maxY() * s));
    const long dx = std::lround((at.x - area.minX()) * s), dy = std::lround((at.y - area.minY()) * s);
    const long corner = std::lround(corners * s);
    if (x0 < 0 || y0 < 0 || x0 + dx < 0 || y0 + dy < 0 || x1 > a.width() || y1 > a.height() ||
        x1 + dx > b.width() || y1 + dy > b.height())
        return {255, 1};
    const unsigned char* pa = cairo_image_surface_get_data(a.surface());
    const unsigned char* pb = cairo_image_surface_get_data(b.surface());
    const int sa = cairo_image_surface_get_stride(a.surface()),
              sb = cairo_image_surface_get_stride(b.surface());
    PixelDifference d;
    long beyond = 0, total = 0;
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            if ((x < x0 + corner || x >= x1 - corner) && (y < y0 + corner || y >= y1 - corner)) continue;
            const auto p = *reinterpret_cast<const std::uint32_t*>(pa + y * sa + x * 4);
            const auto q = *reinterpret_cast<const std::uint32_t*>(pb + (y + dy) * sb + (x + dx) * 4);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            d.largest = std::max(d.largest, most);
            if (most > tolerance) ++beyond;
            ++total;
        }
    d.shareBeyond = total ? double(beyond) / double(total) : 1;
    return d;
}

// The frame as the window draws it (`ViewGraph::drawFrame`): what changed since the last
// frame drawn anew into the window's kept pixels; `drawnAnew` tells where.
inline Pixels windowFrame(const platform::view::ViewGraph& graph, double scale = 2,
                          std::vector<platform::view::Rect>* drawnAnew = nullptr) {
    const auto size = graph.size();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width * scale), int(size.height * scale));
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cr = cairo_create(surface);
    auto drawn = graph.drawFrame(cr, scale);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (drawnAnew) *drawnAnew = std::move(drawn);
    return Pixels(surface, scale);
}
