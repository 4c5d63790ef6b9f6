#include "platform/map/GlobeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/map/MapEngine.h"
#include "platform/map/MapView.h"

namespace platform::map {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

struct LayerTiles {
    int level = 0;
    long long n = 1;
    double opacity = 1;
    std::vector<std::shared_ptr<const TileImage>> tiles;  // row-major, n × n
};

// Premultiplied ARGB of a tile's pixel.
std::uint32_t sample(const TileImage& image, double fx, double fy) {
    cairo_surface_t* s = image.surface();
    const int w = image.width(), h = image.height();
    const int x = std::clamp(int(fx * w), 0, w - 1), y = std::clamp(int(fy * h), 0, h - 1);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::uint32_t p =
        *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4);
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) p |= 0xFF000000u;
    return p;
}

// `top` over `bottom`, both premultiplied, `top` scaled by `opacity`.
std::uint32_t over(std::uint32_t bottom, std::uint32_t top, double opacity) {
    const double ta = ((top >> 24) & 0xFF) / 255.0 * opacity;
    auto channel = [&](int shift) {
        const double t = ((top >> shift) & 0xFF) * opacity, b = (bottom >> shift) & 0xFF;
        return std::uint32_t(std::clamp(t + b * (1 - ta), 0.0, 255.0));
    };
    return (channel(24) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

void GlobeRenderer::draw(cairo_t* cr, MapView& view, double scale) {
    const auto frame = view.frame();
    const double w = frame.size.width, h = frame.size.height;
    const auto& camera = view.map().cameraState();
    const Style& style = view.map().style();
    const double radius = mercator::worldSize(camera.zoom) / (2 * std::numbers::pi);
    const double cx = w / 2, cy = h / 2;

    // Space, then the atmosphere's glow around the sphere.
    cairo_set_source_rgb(cr, 0.03, 0.05, 0.12);
    cairo_paint(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, radius * 0.98, cx, cy, radius * 1.18);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.62, 0.80, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 0.35, 0.55, 0.95, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.10, 0.20, 0.50, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius * 1.18, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);

    // The layers' tiles, looked up once for the frame.
    auto& engine = MapEngine::current();
    std::vector<LayerTiles> layers;
    for (const auto& layer : style.layers()) {
        if (layer.type != StyleLayer::Type::raster || layer.visibility != Visibility::visible) continue;
        const RasterSource* source = style.rasterSource(layer.source);
        if (!source) continue;
        LayerTiles entry;
        entry.level =
            std::min(mercator::tileLevel(camera.zoom, source->tileSize, source->minzoom, source->maxzoom),
                     kGlobeMaxTileLevel);
        entry.n = 1ll << entry.level;
        entry.opacity = layer.rasterOpacity.value_or(1);
        entry.tiles.resize(std::size_t(entry.n * entry.n));
        for (long long y = 0; y < entry.n; ++y)
            for (long long x = 0; x < entry.n; ++x)
                entry.tiles[std::size_t(y * entry.n + x)] =
                    engine.tileInMemory(MapView::tileURL(*source, {entry.level, x, y}));
        layers.push_back(std::move(entry));
    }

    // The visible part of the sphere's square, in device pixels.
    const int x0 = std::max(0, int(std::floor((cx - radius) * scale)));
    const int y0 = std::max(0, int(std::floor((cy - radius) * scale)));
    const int x1 = std::min(int(std::ceil(w * scale)), int(std::ceil((cx + radius) * scale)));
    const int y1 = std::min(int(std::ceil(h * scale)), int(std::ceil((cy + radius) * scale)));
    if (x1 <= x0 || y1 <= y0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double phi0 = camera.center.latitude / kDegrees, lambda0 = camera.center.longitude / kDegrees;
    const double sinPhi0 = std::sin(phi0), cosPhi0 = std::cos(phi0);
    const std::uint32_t background = 0xFF000000u | style.backgroundColor();
    const double rPixels = radius * scale;
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + (py - y0) * stride);
        const double v = -((py + 0.5) / scale - cy) / radius;
        for (int px = x0; px < x1; ++px) {
            const double u = ((px + 0.5) / scale - cx) / radius;
            const double rho2 = u * u + v * v;
            if (rho2 > 1) {
                row[px - x0] = 0;
                continue;
            }
            const double z = std::sqrt(1 - rho2);
            const double latitude = std::asin(std::clamp(z * sinPhi0 + v * cosPhi0, -1.0, 1.0)) * kDegrees;
            const double longitude =
                mercator::wrapLongitude((lambda0 + std::atan2(u, z * cosPhi0 - v * sinPhi0)) * kDegrees);
            std::uint32_t color = background;
            if (std::fabs(latitude) < mercator::kMaxLatitude) {
                const double ux = mercator::unitX(longitude), uy = mercator::unitY(latitude);
                for (const auto& layer : layers) {
                    const double gx = ux * layer.n, gy = uy * layer.n;
                    const long long tx = std::clamp((long long)gx, 0ll, layer.n - 1);
                    const long long ty = std::clamp((long long)gy, 0ll, layer.n - 1);
                    const auto& tile = layer.tiles[std::size_t(ty * layer.n + tx)];
                    if (tile) color = over(color, sample(*tile, gx - tx, gy - ty), layer.opacity);
                }
            }
            // Lit from the viewer; the rim darkens, and its last pixel is smoothed.
            const double light = 0.62 + 0.38 * z;
            const double edge = std::clamp((1 - std::sqrt(rho2)) * rPixels, 0.0, 1.0);
            auto shade = [&](int shift) {
                return std::uint32_t(((color >> shift) & 0xFF) * light * edge) << shift;
            };
            row[px - x0] = (std::uint32_t(255 * edge) << 24) | shade(16) | shade(8) | shade(0);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, surface, x0, y0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);

    // Annotations on the side facing the viewer.
    for (const auto& manager : view.annotations().managers())
        for (const auto& annotation : manager->annotations()) {
            const double phi = annotation.point.latitude / kDegrees;
            const double dl = annotation.point.longitude / kDegrees - lambda0;
            const double facing = sinPhi0 * std::sin(phi) + cosPhi0 * std::cos(phi) * std::cos(dl);
            if (facing <= 0) continue;
            const double x = cx + radius * std::cos(phi) * std::sin(dl);
            const double y = cy - radius * (cosPhi0 * std::sin(phi) - sinPhi0 * std::cos(phi) * std::cos(dl));
            const auto color =
                annotation.circleColor.value_or(view::Color::black()).resolve(view::ColorScheme::light);
            cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
            cairo_arc(cr, x, y, annotation.circleRadius.value_or(5), 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
}

}  // namespace platform::map
