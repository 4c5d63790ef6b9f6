#include "platform/host/FrameLayers.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/view/SurfacePool.h"

namespace platform::host {

namespace {

// The pixels a layer's node draws from go back to the pool once GTK lets go of the node.
const cairo_user_data_key_t kLayerPixels{};

bool touch(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

cairo_rectangle_int_t unite(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

double areaOf(const cairo_rectangle_int_t& r) {
    return double(r.width) * double(r.height);
}

}  // namespace

FrameLayers::~FrameLayers() {
    clear();
}

void FrameLayers::clear() {
    for (const auto& layer : layers_)
        if (layer.node) gsk_render_node_unref(layer.node);
    layers_.clear();
}

std::vector<view::Rect> FrameLayers::areas() const {
    std::vector<view::Rect> out;
    for (const auto& l : layers_)
        out.push_back({{double(l.area.x), double(l.area.y)}, {double(l.area.width), double(l.area.height)}});
    return out;
}

GskRenderNode* FrameLayers::layerOf(cairo_surface_t* pixels, double scale,
                                    const cairo_rectangle_int_t& area) {
    const int fullWidth = cairo_image_surface_get_width(pixels),
              fullHeight = cairo_image_surface_get_height(pixels);
    const int x0 = std::clamp(int(std::floor(area.x * scale)), 0, fullWidth);
    const int y0 = std::clamp(int(std::floor(area.y * scale)), 0, fullHeight);
    const int x1 = std::clamp(int(std::ceil((area.x + area.width) * scale)), x0, fullWidth);
    const int y1 = std::clamp(int(std::ceil((area.y + area.height) * scale)), y0, fullHeight);
    const graphene_rect_t bounds = GRAPHENE_RECT_INIT(float(x0 / scale), float(y0 / scale),
                                                      float((x1 - x0) / scale), float((y1 - y0) / scale));
    GskRenderNode* node = gsk_cairo_node_new(&bounds);
    if (x1 <= x0 || y1 <= y0) return node;

    // A copy of the area's pixels: the kept ones change with the next frame, the node's must not.
    cairo_surface_t* copy = view::SurfacePool::shared().take(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0, false);
    cairo_surface_flush(pixels);
    cairo_surface_flush(copy);
    const unsigned char* from = cairo_image_surface_get_data(pixels);
    unsigned char* to = cairo_image_surface_get_data(copy);
    const int fromStride = cairo_image_surface_get_stride(pixels),
              toStride = cairo_image_surface_get_stride(copy);
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + std::ptrdiff_t(y - y0) * toStride, from + std::ptrdiff_t(y) * fromStride + x0 * 4,
                    std::size_t(x1 - x0) * 4);
    cairo_surface_mark_dirty(copy);

    cairo_t* cr = gsk_cairo_node_get_draw_context(node);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_translate(cr, x0 / scale, y0 / scale);
    cairo_scale(cr, 1 / scale, 1 / scale);
    // Handed to the recording as a raster source: a plain surface source would leave a snapshot
    // of the copy behind, which cairo fills with a copy of the pixels once the copy is written
    // again or let go (a whole window's worth for the first layer).
    cairo_pattern_t* source =
        cairo_pattern_create_raster_source(copy, CAIRO_CONTENT_COLOR_ALPHA, x1 - x0, y1 - y0);
    cairo_raster_source_pattern_set_acquire(
        source,
        [](cairo_pattern_t*, void* pixels, cairo_surface_t*, const cairo_rectangle_int_t*) {
            return cairo_surface_reference(static_cast<cairo_surface_t*>(pixels));
        },
        [](cairo_pattern_t*, void*, cairo_surface_t* surface) { cairo_surface_destroy(surface); });
    cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, source);
    cairo_pattern_destroy(source);
    cairo_rectangle(cr, 0, 0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    // The recording the node replays holds the copy until the node goes (its user data goes
    // after what it recorded); then the copy serves a later layer.
    cairo_surface_set_user_data(cairo_get_target(cr), &kLayerPixels, copy, [](void* surface) {
        view::SurfacePool::shared().give(static_cast<cairo_surface_t*>(surface));
    });
    cairo_destroy(cr);
    return node;
}

void FrameLayers::update(cairo_surface_t* pixels, double scale, view::Size size,
                         const std::vector<view::Rect>& drawn) {
    if (!pixels) return;
    if (size != size_ || scale != scale_) clear();
    size_ = size;
    scale_ = scale;
    const cairo_rectangle_int_t whole{0, 0, int(std::ceil(size.width)), int(std::ceil(size.height))};
    const double wholeArea = areaOf(whole);
    double drawnArea = 0;
    for (const auto& r : drawn) drawnArea += r.width() * r.height();
    auto restart = [&] {
        clear();
        layers_.push_back({layerOf(pixels, scale, whole), whole});
    };
    if (layers_.empty() || drawnArea > kWholeShare * wholeArea) return restart();
    for (const auto& r : drawn) {
        cairo_rectangle_int_t area{int(std::floor(r.minX())), int(std::floor(r.minY())), 0, 0};
        area.width = int(std::ceil(r.maxX())) - area.x;
        area.height = int(std::ceil(r.maxY())) - area.y;
        const int x1 = std::min(area.x + area.width, whole.width),
                  y1 = std::min(area.y + area.height, whole.height);
        area.x = std::max(area.x, 0);
        area.y = std::max(area.y, 0);
        area.width = x1 - area.x;
        area.height = y1 - area.y;
        if (area.width <= 0 || area.height <= 0) continue;
        // What this area meets of the layers above the window's is shown by one layer over both.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 1; i < layers_.size(); ++i) {
                if (!touch(layers_[i].area, area)) continue;
                area = unite(area, layers_[i].area);
                if (layers_[i].node) gsk_render_node_unref(layers_[i].node);
                layers_.erase(layers_.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
        }
        if (areaOf(area) > kWholeShare * wholeArea) return restart();
        // Its pixels are copied once all of the frame's areas are placed: a later area of the
        // same frame that meets it takes it into a layer over both.
        layers_.push_back({nullptr, area});
    }
    if (layers_.size() > kMaxLayers) return restart();
    for (auto& layer : layers_)
        if (!layer.node) layer.node = layerOf(pixels, scale, layer.area);
}

void FrameLayers::appendTo(GdkSnapshot* snapshot) const {
    for (const auto& layer : layers_) gtk_snapshot_append_node(GTK_SNAPSHOT(snapshot), layer.node);
}

}  // namespace platform::host
