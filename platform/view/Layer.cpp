#include "platform/view/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::view {

namespace {

template <typename Work>
void withPixels(cairo_pattern_t* group, Work work) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS || !surface) return;
    cairo_surface_flush(surface);
    cairo_surface_t* image = cairo_surface_map_to_image(surface, nullptr);
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) {
        work(cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
             cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image));
        cairo_surface_mark_dirty(image);
    }
    cairo_surface_unmap_image(surface, image);
    cairo_surface_mark_dirty(surface);
}

// One horizontal or vertical box pass over one channel.
void boxPass(std::vector<float>& data, int w, int h, int r, bool horizontal) {
    std::vector<float> line(std::max(w, h));
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return horizontal ? data[l * w + i] : data[i * w + l]; };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += at(std::clamp(i, 0, n - 1));
        for (int i = 0; i < n; ++i) {
            line[i] = sum / float(2 * r + 1);
            sum += at(std::min(i + r + 1, n - 1)) - at(std::max(i - r, 0));
        }
        for (int i = 0; i < n; ++i) at(i) = line[i];
    }
}

}  // namespace

void invertColors(cairo_pattern_t* group) {
    withPixels(group, [](unsigned char* data, int w, int h, int stride) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                const std::uint32_t r = a - ((p >> 16) & 0xFF), g = a - ((p >> 8) & 0xFF), b = a - (p & 0xFF);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    });
}

void blurGroup(cairo_pattern_t* group, double radius, bool alphaOnly) {
    const int r = int(std::lround(radius / 2));
    if (r <= 0 && !alphaOnly) return;
    withPixels(group, [&](unsigned char* data, int w, int h, int stride) {
        if (w == 0 || h == 0) return;
        const int channels = alphaOnly ? 1 : 4;
        for (int c = 0; c < channels; ++c) {
            const int shift = alphaOnly ? 24 : c * 8;
            std::vector<float> plane(std::size_t(w) * h);
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
                for (int x = 0; x < w; ++x) plane[y * w + x] = float((row[x] >> shift) & 0xFF);
            }
            for (int pass = 0; r > 0 && pass < 3; ++pass) {
                boxPass(plane, w, h, r, true);
                boxPass(plane, w, h, r, false);
            }
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
                for (int x = 0; x < w; ++x) {
                    const auto v = std::uint32_t(std::clamp(std::lround(plane[y * w + x]), 0L, 255L));
                    if (alphaOnly)
                        row[x] = v << 24;
                    else
                        row[x] = (row[x] & ~(0xFFu << shift)) | (v << shift);
                }
            }
        }
    });
}

}  // namespace platform::view
