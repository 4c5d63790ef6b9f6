#include "platform/view/RetainedDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/RasterCache.h"
#include "platform/view/SurfacePool.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

// Surfaces for drawings smaller than this cost more than they save.
constexpr double kMinKeptPixels = 64 * 64;
// A damaged area of more rectangles than this is taken as its bounding box.
constexpr int kMaxDamageRects = 256;

}  // namespace

KeptSurface::~KeptSurface() {
    // A component that draws anew usually keeps a drawing of the same size again.
    SurfacePool::shared().give(surface);
}

RetainedDrawing::RetainedDrawing(ViewGraph& graph) : graph_(graph), damage_(cairo_region_create()) {}

RetainedDrawing::~RetainedDrawing() {
    cairo_region_destroy(damage_);
    if (frame_) cairo_surface_destroy(frame_);
}

void RetainedDrawing::measure(Node& root) {
    measureNode(root, Transform{}, true);
    if (cairo_region_num_rectangles(damage_) > kMaxDamageRects) {
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(damage_, &extents);
        cairo_region_destroy(damage_);
        damage_ = cairo_region_create_rectangle(&extents);
    }
}

void RetainedDrawing::measureNode(Node& node, const Transform& ancestors, bool damaging) {
    auto& d = node.drawing();
    if (d.measured && d.subtreeChanged <= d.measured) return;
    const bool changed = !d.measured || d.changed > d.measured;
    const bool drewBefore = d.measured && !d.empty;
    const Rect before = d.bounds;
    // A surface that kept the old drawing has had its day.
    if (d.kept) drop(node);

    const Element& element = node.element();
    const auto own = element.transform(node);
    const Transform inner = own ? ancestors.after(*own) : ancestors;
    std::optional<Rect> contents = element.ownDrawingBounds(node);
    bool clears = element.clearsPixels(node);
    for (const auto& child : node.children()) {
        // Inside a node that changed as a whole, the whole is drawn anew.
        measureNode(*child, inner, damaging && !changed);
        const auto& c = child->drawing();
        if (!c.empty) contents = contents ? contents->united(c.bounds) : c.bounds;
        clears = clears || c.clearsPixels;
    }
    d.clearsPixels = clears;
    d.empty = !contents;
    if (contents) {
        d.contents = element.drawingBounds(node, *contents);
        d.bounds = own ? own->apply(d.contents) : d.contents;
    }
    d.measured = epoch_;
    if (changed && damaging) {
        if (drewBefore) addDamage(ancestors, before);
        if (!d.empty) addDamage(ancestors, d.bounds);
    }
}

void RetainedDrawing::addDamage(const Transform& ancestors, const Rect& rect) {
    const Rect r = ancestors.apply(rect);
    if (!(r.width() > 0 && r.height() > 0) || !std::isfinite(r.width()) || !std::isfinite(r.height())) return;
    // Whole points, rounded outwards: pixel edges at every integer scale.
    const double x = std::floor(r.minX()), y = std::floor(r.minY());
    const cairo_rectangle_int_t area{int(std::max(-1e6, x)), int(std::max(-1e6, y)),
                                     int(std::min(2e6, std::ceil(r.maxX()) - x)),
                                     int(std::min(2e6, std::ceil(r.maxY()) - y))};
    cairo_region_union_rectangle(damage_, &area);
}

bool RetainedDrawing::hasDamage(Size size) const {
    if (damageAll_ || !frame_) return true;
    const cairo_rectangle_int_t whole{0, 0, int(std::ceil(size.width)), int(std::ceil(size.height))};
    return cairo_region_contains_rectangle(damage_, &whole) != CAIRO_REGION_OVERLAP_OUT;
}

std::vector<Rect> RetainedDrawing::drawFrame(cairo_t* cr, double scale, Size size,
                                             const std::function<void(cairo_t*)>& paint) {
    auto drawn = drawKeptFrame(scale, size, paint);
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame_, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return drawn;
}

std::vector<Rect> RetainedDrawing::drawKeptFrame(double scale, Size size,
                                                 const std::function<void(cairo_t*)>& paint) {
    const int width = std::max(1, int(std::lround(size.width * scale)));
    const int height = std::max(1, int(std::lround(size.height * scale)));
    if (!frame_ || cairo_image_surface_get_width(frame_) != width ||
        cairo_image_surface_get_height(frame_) != height || frameScale_ != scale) {
        if (frame_) cairo_surface_destroy(frame_);
        // Drawn into with the scale in the matrix, as headless frames are (drawing that reads the
        // matrix for its pixel grid sees the same in both).
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        frameScale_ = scale;
        damageAll_ = true;
    }
    const cairo_rectangle_int_t whole{0, 0, int(std::ceil(size.width)), int(std::ceil(size.height))};
    cairo_region_t* area = damageAll_ ? cairo_region_create_rectangle(&whole) : cairo_region_copy(damage_);
    cairo_region_intersect_rectangle(area, &whole);
    std::vector<Rect> drawn;
    for (int i = 0, n = cairo_region_num_rectangles(area); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area, i, &r);
        drawn.push_back({{double(r.x), double(r.y)}, {double(r.width), double(r.height)}});
    }
    cairo_region_destroy(area);
    cairo_region_destroy(damage_);
    damage_ = cairo_region_create();
    damageAll_ = false;

    if (!drawn.empty()) {
        cairo_t* into = cairo_create(frame_);
        cairo_scale(into, scale, scale);
        for (const auto& r : drawn) cairo_rectangle(into, r.minX(), r.minY(), r.width(), r.height());
        cairo_clip(into);
        paint(into);
        cairo_destroy(into);
        cairo_surface_flush(frame_);
    }
    return drawn;
}

void RetainedDrawing::dropKeptSurfaces() {
    while (!kept_.empty()) drop(*kept_.back());
}

void RetainedDrawing::setKeepsSurfaces(bool keeps) {
    keepsSurfaces_ = keeps;
}

bool RetainedDrawing::drawKept(const Node& node, DrawContext& context) {
    auto& d = node.drawing();
    if (!keepsSurfaces_ || d.empty || d.clearsPixels || !d.measured || d.subtreeChanged > d.measured)
        return false;
    // Under a curved clip the clip's edge is drawn with each shape (see RasterCache).
    if (context.curvedClip) return false;
    cairo_t* cr = context.cr;
    const cairo_matrix_t m = RasterCache::deviceMatrix(cr);
    // The pixels the drawing covers.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (double x : {d.contents.minX(), d.contents.maxX()})
        for (double y : {d.contents.minY(), d.contents.maxY()}) {
            double px = x, py = y;
            cairo_matrix_transform_point(&m, &px, &py);
            minX = std::min(minX, px);
            minY = std::min(minY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
    const Size window = graph_.size();
    const double limit = window.width * window.height * context.scale * context.scale / 2;
    const double area = (maxX - minX) * (maxY - minY);
    if (!(area >= kMinKeptPixels && area <= limit)) return false;
    const int x = int(std::floor(minX)) - 1, y = int(std::floor(minY)) - 1;
    const int w = int(std::ceil(maxX)) + 1 - x, h = int(std::ceil(maxY)) + 1 - y;
    // Where it lands on the pixel grid: scale and rotation, sub-pixel phase, size.
    const double baseX = std::floor(m.x0), baseY = std::floor(m.y0);
    const std::array<double, 10> placement{m.xx,         m.yx,      m.xy,      m.yy,      m.x0 - baseX,
                                           m.y0 - baseY, x - baseX, y - baseY, double(w), double(h)};
    const bool samePlace = d.placed && d.lastPlacement == placement;
    d.lastPlacement = placement;
    d.placed = true;

    if (d.kept && (d.kept->shows != d.subtreeChanged || !samePlace)) drop(node);
    if (!d.kept) {
        // Kept once the drawing holds still: unchanged since the last frame drawn, at the same
        // place on the pixel grid. One that changed since is drawn directly: a view that changes
        // in every frame (a clock's seconds) would otherwise be copied into a surface that its
        // next change throws away.
        if (!samePlace || d.subtreeChanged > shown_) return false;
        const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
        if (madeThisFrame_ && madeThisFrame_ + bytes > kMadePerFrame) return false;
        if (!reserve(bytes, context.scale)) return false;
        madeThisFrame_ += bytes;
        auto kept = std::make_unique<KeptSurface>();
        kept->surface = SurfacePool::shared().take(CAIRO_FORMAT_ARGB32, w, h);
        kept->shows = d.subtreeChanged;
        kept->bytes = bytes;
        cairo_t* into = cairo_create(kept->surface);
        cairo_matrix_t shifted = m;
        shifted.x0 -= x;
        shifted.y0 -= y;
        cairo_set_matrix(into, &shifted);
        DrawContext inner{into, context.scale, this};
        node.element().draw(node, inner);
        cairo_destroy(into);
        cairo_surface_flush(kept->surface);
        d.kept = std::move(kept);
        kept_.push_back(&node);
        keptBytes_ += bytes;
    }
    d.kept->used = epoch_;
    RasterCache::paintAligned(cr, d.kept->surface, x, y, false);
    return true;
}

std::size_t RetainedDrawing::keptLimit(double scale) const {
    if (keptLimit_) return keptLimit_;
    const Size window = graph_.size();
    return std::max<std::size_t>(8u << 20, std::size_t(window.width * window.height * scale * scale * 4 * 2));
}

bool RetainedDrawing::reserve(std::size_t bytes, double scale) {
    const std::size_t limit = keptLimit(scale);
    if (keptBytes_ + bytes <= limit) return true;
    // The least recently painted go first; those painted in this frame stay.
    std::vector<const Node*> byAge = kept_;
    std::sort(byAge.begin(), byAge.end(),
              [](const Node* a, const Node* b) { return a->drawing().kept->used < b->drawing().kept->used; });
    for (const Node* node : byAge) {
        if (keptBytes_ + bytes <= limit) break;
        if (node->drawing().kept->used >= epoch_) break;
        drop(*node);
    }
    return keptBytes_ + bytes <= limit;
}

void RetainedDrawing::drop(const Node& node) {
    auto& kept = node.drawing().kept;
    if (!kept) return;
    keptBytes_ -= kept->bytes;
    kept.reset();
    std::erase(kept_, &node);
}

void RetainedDrawing::forget(const Node& node) {
    drop(node);
}

}  // namespace platform::view
