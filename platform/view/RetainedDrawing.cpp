#include "platform/view/RetainedDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

void RetainedDrawing::measure(Node& root, bool drawnOver) {
    shiftsRefused_ = drawnOver    ? ScrollShift::drawnOverTheTree
                     : !frame_    ? ScrollShift::noKeptPixels
                     : damageAll_ ? ScrollShift::windowDrawnAnew
                                  : ScrollShift::shifted;
    measureNode(root, Transform{}, true);
    endShift();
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
    bool changed = !d.measured || d.changed > d.measured;
    const bool drewBefore = d.measured && !d.empty;
    const Rect before = d.bounds;
    // A surface that kept the old drawing has had its day.
    if (d.kept) drop(node);

    const Element& element = node.element();
    const auto own = element.transform(node);
    const Transform inner = own ? ancestors.after(*own) : ancestors;
    // Moved alone (scrolled): its pixels move along where they can, else it is drawn anew where
    // it shows.
    const Point translation = own ? Point{own->x0, own->y0} : Point{};
    bool shifts = false;
    std::optional<Element::MoveArea> moveArea;
    if (d.measured && d.moved > d.measured) {
        moveArea = element.moveArea(node);
        const Point by{translation.x - d.translation.x, translation.y - d.translation.y};
        const ScrollShift shift = shiftsRefused_ != ScrollShift::shifted ? shiftsRefused_
                                  : changed                              ? ScrollShift::contentChanged
                                  : !damaging                            ? ScrollShift::insideAChange
                                  : !moveArea                            ? ScrollShift::noMoveArea
                                              : beginShift(node, *moveArea, ancestors, own, by);
        shifts = shift == ScrollShift::shifted;
        // A shift begun is settled once what is drawn around it is known (`endShift`).
        if (!shifts) scrollThisFrame_ = shift;
        changed = !shifts;
    }
    d.translation = translation;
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
    if (shifts) {
        if (drewBefore) pending_->drew = before;
        if (!d.empty) pending_->draws = d.bounds;
    }
    if (changed && damaging) {
        const auto shown = [&](const Rect& r) { return moveArea ? r.intersection(moveArea->clip) : r; };
        if (drewBefore) addDamage(ancestors, shown(before));
        if (!d.empty) addDamage(ancestors, shown(d.bounds));
        if (moveArea && moveArea->over) addDamage(ancestors, *moveArea->over);
    }
}

namespace {

// The whole points holding `r`, rounded outwards: pixel edges at every integer scale.
cairo_rectangle_int_t wholePointsAround(const Rect& r) {
    const double x = std::floor(r.minX()), y = std::floor(r.minY());
    return {int(std::max(-1e6, x)), int(std::max(-1e6, y)), int(std::min(2e6, std::ceil(r.maxX()) - x)),
            int(std::min(2e6, std::ceil(r.maxY()) - y))};
}

}  // namespace

void RetainedDrawing::addDamage(const Transform& ancestors, const Rect& rect) {
    const Rect r = ancestors.apply(rect);
    if (!(r.width() > 0 && r.height() > 0) || !std::isfinite(r.width()) || !std::isfinite(r.height())) return;
    const cairo_rectangle_int_t area = wholePointsAround(r);
    cairo_region_union_rectangle(damage_, &area);
}

namespace {

bool whole(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

bool isTranslation(const Transform& t) {
    return t.xx == 1 && t.yx == 0 && t.xy == 0 && t.yy == 1;
}

cairo_rectangle_int_t wholeRect(const Rect& r) {
    return {int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.width())),
            int(std::lround(r.height()))};
}

}  // namespace

ScrollShift RetainedDrawing::beginShift(const Node& node, const Element::MoveArea& area,
                                        const Transform& ancestors, const std::optional<Transform>& own,
                                        Point by) {
    // The damage noted while a shift is pending is where that scroll's pixels land: one at a time.
    if (pending_) return ScrollShift::anotherScroll;
    if (!isTranslation(ancestors) || (own && !isTranslation(*own))) return ScrollShift::turnedOrScaled;
    // A scroll view reaching past the window's edges is drawn anew: the window keeps no pixels
    // of what would move in from there.
    const Rect clip = ancestors.apply(area.clip);
    const Size window = graph_.size();
    if (clip.minX() < 0 || clip.minY() < 0 || clip.maxX() > window.width || clip.maxY() > window.height)
        return ScrollShift::pastTheWindowsEdges;
    // The whole points inside the area, moved by whole points, at whole pixels: their pixels are
    // copied as they are. Its edges round off the rest, which is drawn anew.
    const double x0 = std::ceil(clip.minX() - 1e-6), y0 = std::ceil(clip.minY() - 1e-6);
    const double x1 = std::floor(clip.maxX() + 1e-6), y1 = std::floor(clip.maxY() + 1e-6);
    if (!(x1 > x0 && y1 > y0)) return ScrollShift::noWholePoint;
    if (!whole(by.x) || !whole(by.y)) return ScrollShift::partPointMove;
    for (double v : {x0, y0, x1, y1, by.x, by.y})
        if (!whole(v * frameScale_)) return ScrollShift::offThePixelGrid;
    by = {std::round(by.x), std::round(by.y)};
    pending_ = PendingShift{&node,        {{{x0, y0}, {x1 - x0, y1 - y0}}, by},
                            area.clip,    area.over,
                            ancestors,    damage_,
                            std::nullopt, std::nullopt};
    // The damage noted from here on is where the pixels will be after the move.
    damage_ = cairo_region_create();
    return ScrollShift::shifted;
}

void RetainedDrawing::endShift() {
    if (!pending_) return;
    PendingShift p = std::move(*pending_);
    pending_.reset();
    const cairo_rectangle_int_t area = wholeRect(p.shift.area);
    std::vector<Rect> around;
    scrollThisFrame_ = drawnAroundStill(*p.node, p.shift.area, around);
    if (scrollThisFrame_ != ScrollShift::shifted) {
        // Drawn anew where it shows, as any other change.
        cairo_region_union(damage_, p.before);
        for (const auto& r : {p.drew, p.draws})
            if (r) addDamage(p.ancestors, r->intersection(p.clip));
        if (p.over) addDamage(p.ancestors, *p.over);
        cairo_region_destroy(p.before);
        return;
    }
    // Drawn anew: what needed it before, also where its pixels move to; what other views draw
    // in the area, where it is and where its pixels move to; what comes into view (the part of
    // the area that no pixel of it moves to); the edges of the scroll view's frame that fall
    // inside a point; and what is drawn over the content.
    const int dx = int(p.shift.by.x), dy = int(p.shift.by.y);
    cairo_region_t* stays = cairo_region_copy(p.before);
    for (const auto& r : around) {
        const cairo_rectangle_int_t w = wholePointsAround(r);
        cairo_region_union_rectangle(stays, &w);
    }
    cairo_region_intersect_rectangle(stays, &area);
    cairo_region_t* carried = cairo_region_copy(stays);
    cairo_region_translate(carried, dx, dy);
    cairo_region_intersect_rectangle(carried, &area);
    cairo_region_union(damage_, p.before);
    cairo_region_union(damage_, stays);
    cairo_region_union(damage_, carried);
    cairo_region_t* exposed = cairo_region_create_rectangle(&area);
    const cairo_rectangle_int_t reached{area.x + dx, area.y + dy, area.width, area.height};
    cairo_region_subtract_rectangle(exposed, &reached);
    cairo_region_union(damage_, exposed);
    const cairo_rectangle_int_t frame = wholePointsAround(p.ancestors.apply(p.clip));
    cairo_region_t* edges = cairo_region_create_rectangle(&frame);
    cairo_region_subtract_rectangle(edges, &area);
    cairo_region_union(damage_, edges);
    if (p.over) addDamage(p.ancestors, *p.over);
    if (p.shift.by.x != 0 || p.shift.by.y != 0) shifts_.push_back(p.shift);
    for (cairo_region_t* r : {p.before, stays, carried, exposed, edges}) cairo_region_destroy(r);
}

// Whether the window's pixels in `area` can move with the scrolled content: every node from the
// scroll view up draws its children as they are and holds the area in its frame, and the other
// views they show that draw in the area (`around`, the part in the area) did not change since
// the last frame and cover less than half of it (`shifted`; else the reason met first). Else
// only the window's background would move.
ScrollShift RetainedDrawing::drawnAroundStill(const Node& content, const Rect& area,
                                              std::vector<Rect>& around) const {
    const Node* child = content.parent();
    if (!child) return ScrollShift::noScrollView;
    double covered = 0;
    for (const Node* parent = child->parent(); parent; child = parent, parent = parent->parent()) {
        const Element& element = parent->element();
        const Rect& f = parent->frame();
        if (!element.drawsChildrenAsTheyAre()) return ScrollShift::effectAbove;
        if (f.minX() > area.minX() || f.minY() > area.minY() || f.maxX() < area.maxX() ||
            f.maxY() < area.maxY())
            return ScrollShift::ancestorCutsTheFrame;
        for (const auto& other : parent->children()) {
            const auto& d = other->drawing();
            if (other.get() == child || d.empty || !element.showsChild(*parent, *other)) continue;
            const Rect meets = d.bounds.intersection(area);
            if (!(meets.width() > 0 && meets.height() > 0)) continue;
            // Measured in this frame: something in it changed, and where its pixels were is not
            // known any more.
            if (d.measured == epoch_) return ScrollShift::changedAround;
            around.push_back(meets);
            covered += meets.width() * meets.height();
        }
    }
    return covered < area.width() * area.height() / 2 ? ScrollShift::shifted : ScrollShift::coveredHalf;
}

void RetainedDrawing::shiftPixels(const Shift& shift, double scale) {
    const int width = cairo_image_surface_get_width(frame_), height = cairo_image_surface_get_height(frame_);
    const int x0 = std::max(0, int(std::lround(shift.area.minX() * scale)));
    const int y0 = std::max(0, int(std::lround(shift.area.minY() * scale)));
    const int x1 = std::min(width, int(std::lround(shift.area.maxX() * scale)));
    const int y1 = std::min(height, int(std::lround(shift.area.maxY() * scale)));
    const int dx = int(std::lround(shift.by.x * scale)), dy = int(std::lround(shift.by.y * scale));
    // The pixels of the area whose source is in the area too.
    const int toX0 = std::max(x0, x0 + dx), toX1 = std::min(x1, x1 + dx);
    const int toY0 = std::max(y0, y0 + dy), toY1 = std::min(y1, y1 + dy);
    if (toX0 >= toX1 || toY0 >= toY1) return;
    cairo_surface_flush(frame_);
    unsigned char* data = cairo_image_surface_get_data(frame_);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(frame_);
    const std::size_t bytes = std::size_t(toX1 - toX0) * 4;
    auto row = [&](int y) {
        std::memmove(data + y * stride + toX0 * 4, data + (y - dy) * stride + (toX0 - dx) * 4, bytes);
    };
    // Rows are copied in the order that reads each before it is written over.
    if (dy > 0)
        for (int y = toY1 - 1; y >= toY0; --y) row(y);
    else
        for (int y = toY0; y < toY1; ++y) row(y);
    cairo_surface_mark_dirty(frame_);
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
    // The scrolls since the last frame move the pixels first; the damage is where they land.
    cairo_region_t* changed = cairo_region_copy(area);
    if (!damageAll_)
        for (const auto& shift : shifts_) {
            shiftPixels(shift, scale);
            const cairo_rectangle_int_t r = wholeRect(shift.area);
            cairo_region_union_rectangle(changed, &r);
        }
    shifts_.clear();
    cairo_region_intersect_rectangle(changed, &whole);
    auto rectsOf = [](const cairo_region_t* region) {
        std::vector<Rect> rects;
        for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(region, i, &r);
            rects.push_back({{double(r.x), double(r.y)}, {double(r.width), double(r.height)}});
        }
        return rects;
    };
    painted_ = rectsOf(area);
    const std::vector<Rect>& damaged = painted_;
    std::vector<Rect> drawn = rectsOf(changed);
    cairo_region_destroy(area);
    cairo_region_destroy(changed);
    cairo_region_destroy(damage_);
    damage_ = cairo_region_create();
    damageAll_ = false;

    if (!damaged.empty()) {
        cairo_t* into = cairo_create(frame_);
        cairo_scale(into, scale, scale);
        for (const auto& r : damaged) cairo_rectangle(into, r.minX(), r.minY(), r.width(), r.height());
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
