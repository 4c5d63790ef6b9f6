#include "platform/view/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/view/Painting.h"
#include "platform/view/Path.h"
#include "platform/view/ShapeStyle.h"

namespace platform::view {

namespace {

// Rasters larger than this are drawn directly: a fill of a whole window is quicker than a mask
// of its size, and would crowd out everything else.
constexpr double kMaxPixels = 1 << 20;

void append(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}
template <typename T>
void append(std::string& key, const T& value) {
    append(key, &value, sizeof value);
}

// The linear part of a device transform, in the key: the same outline under another scale or
// rotation is another raster.
void appendLinear(std::string& key, const cairo_matrix_t& m) {
    const double linear[] = {m.xx, m.yx, m.xy, m.yy};
    append(key, linear, sizeof linear);
}

// Positions relative to the key's origin pixel, to 1/4096 of a pixel.
std::int32_t quantized(double v) {
    return std::int32_t(std::lround(v * 4096));
}

struct PixelBox {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const cairo_matrix_t& m, double x, double y) {
        cairo_matrix_transform_point(&m, &x, &y);
        add(x, y);
    }
    bool empty() const { return !(minX <= maxX && minY <= maxY); }
};

void drawDirectly(cairo_t* cr, const Path& path, const StrokeStyle* stroke, bool evenOdd) {
    cairo_new_path(cr);
    path.addTo(cr);
    if (stroke) {
        applyStrokeStyle(cr, *stroke);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
}

// Whether a fill is as quick drawn as masked: straight edges along the pixel axes.
bool rectilinear(const Path& path, const cairo_matrix_t& m) {
    if (m.xy != 0 || m.yx != 0) return false;
    Point last{}, start{};
    for (const auto& c : path.commands()) {
        switch (c.kind) {
            case Path::Command::Kind::curve:
                return false;
            case Path::Command::Kind::move:
                last = start = c.p1;
                break;
            case Path::Command::Kind::line:
                if (c.p1.x != last.x && c.p1.y != last.y) return false;
                last = c.p1;
                break;
            case Path::Command::Kind::close:
                last = start;
                break;
        }
    }
    return true;
}

}  // namespace

RasterCache& RasterCache::shared() {
    static RasterCache* cache = new RasterCache();  // lives as long as the program's surfaces
    return *cache;
}

RasterCache::~RasterCache() {
    clear();
}

cairo_matrix_t RasterCache::deviceMatrix(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double sx = 1, sy = 1, dx = 0, dy = 0;
    cairo_surface_t* target = cairo_get_group_target(cr);
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_matrix_t device;
    cairo_matrix_init(&device, m.xx * sx, m.yx * sy, m.xy * sx, m.yy * sy, m.x0 * sx + dx, m.y0 * sy + dy);
    return device;
}

void RasterCache::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) clear();
}

void RasterCache::setLimit(std::size_t bytes) {
    limit_ = bytes;
    evict();
}

void RasterCache::clear() {
    for (auto& [key, entry] : entries_) cairo_surface_destroy(entry.surface);
    entries_.clear();
    bytes_ = 0;
}

void RasterCache::stroke(cairo_t* cr, const Path& path, const StrokeStyle& style, bool antialias,
                         bool cached) {
    paintPath(cr, path, &style, false, antialias, cached);
}

void RasterCache::fill(cairo_t* cr, const Path& path, bool evenOdd, bool antialias, bool cached) {
    paintPath(cr, path, nullptr, evenOdd, antialias, cached);
}

void RasterCache::paintPath(cairo_t* cr, const Path& path, const StrokeStyle* stroke, bool evenOdd,
                            bool antialias, bool cached) {
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    const cairo_matrix_t device = deviceMatrix(cr);
    if (!enabled_ || !cached || path.isEmpty() || (!stroke && rectilinear(path, device)))
        return drawDirectly(cr, path, stroke, evenOdd);

    // The outline in pixels; its origin is the pixel holding its top-left corner.
    PixelBox box;
    std::vector<double> points;
    points.reserve(path.commands().size() * 6);
    for (const auto& c : path.commands()) {
        const int n = c.kind == Path::Command::Kind::curve ? 3 : c.kind == Path::Command::Kind::close ? 0 : 1;
        const Point* ps[] = {&c.p1, &c.p2, &c.p3};
        for (int i = 0; i < n; ++i) {
            double x = ps[i]->x, y = ps[i]->y;
            cairo_matrix_transform_point(&device, &x, &y);
            box.add(x, y);
            points.push_back(x);
            points.push_back(y);
        }
    }
    if (box.empty() || (box.maxX - box.minX) * (box.maxY - box.minY) > kMaxPixels)
        return drawDirectly(cr, path, stroke, evenOdd);
    const int ox = int(std::floor(box.minX)), oy = int(std::floor(box.minY));

    std::string key;
    key.reserve(64 + points.size() * 4 + path.commands().size());
    key += stroke ? 'S' : 'F';
    key += antialias ? 'a' : 'n';
    appendLinear(key, device);
    if (stroke) {
        const double numbers[] = {stroke->lineWidth, stroke->miterLimit, stroke->dashPhase};
        append(key, numbers, sizeof numbers);
        key += char(stroke->lineCap);
        key += char(stroke->lineJoin);
        append(key, stroke->dash.data(), stroke->dash.size() * sizeof(double));
        key += '|';
    } else {
        key += evenOdd ? 'e' : 'w';
    }
    std::size_t at = 0;
    for (const auto& c : path.commands()) {
        key += char(c.kind);
        const int n = c.kind == Path::Command::Kind::curve ? 3 : c.kind == Path::Command::Kind::close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            const std::int32_t q[] = {quantized(points[at] - ox), quantized(points[at + 1] - oy)};
            append(key, q, sizeof q);
            at += 2;
        }
    }

    auto it = entries_.find(key);
    Entry* entry = it != entries_.end() ? &it->second : nullptr;
    if (!entry) {
        // Draw the coverage once, in pixels relative to the origin.
        cairo_matrix_t relative = device;
        relative.x0 -= ox;
        relative.y0 -= oy;
        PixelBox ink;
        if (stroke) {
            static cairo_surface_t* scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
            static cairo_t* scratch = cairo_create(scratchSurface);
            cairo_new_path(scratch);
            cairo_set_matrix(scratch, &relative);
            path.addTo(scratch);
            applyStrokeStyle(scratch, *stroke);
            double x1, y1, x2, y2;
            cairo_stroke_extents(scratch, &x1, &y1, &x2, &y2);
            cairo_new_path(scratch);
            for (double x : {x1, x2})
                for (double y : {y1, y2}) ink.add(relative, x, y);
        } else {
            ink.add(box.minX - ox, box.minY - oy);
            ink.add(box.maxX - ox, box.maxY - oy);
        }
        if (ink.empty()) return drawDirectly(cr, path, stroke, evenOdd);
        const int x = int(std::floor(ink.minX)) - 1, y = int(std::floor(ink.minY)) - 1;
        const int w = int(std::ceil(ink.maxX)) + 1 - x, h = int(std::ceil(ink.maxY)) + 1 - y;
        if (double(w) * h > kMaxPixels) return drawDirectly(cr, path, stroke, evenOdd);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* mask = cairo_create(surface);
        relative.x0 -= x;
        relative.y0 -= y;
        cairo_set_matrix(mask, &relative);
        cairo_set_antialias(mask, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        drawDirectly(mask, path, stroke, evenOdd);
        cairo_destroy(mask);
        cairo_surface_flush(surface);
        entry =
            insert(std::move(key),
                   {surface, x, y, std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(h), 0});
    }
    entry->used = ++clock_;
    paintAligned(cr, entry->surface, ox + entry->x, oy + entry->y, true);
    cairo_new_path(cr);
}

void RasterCache::paint(cairo_t* cr, const std::string& identity, const Rect& bounds, bool coverageOnly,
                        const std::function<void(cairo_t*)>& render, bool cached) {
    const cairo_matrix_t device = deviceMatrix(cr);
    PixelBox box;
    for (double x : {bounds.minX(), bounds.maxX()})
        for (double y : {bounds.minY(), bounds.maxY()}) box.add(device, x, y);
    if (!enabled_ || !cached || box.empty() || (box.maxX - box.minX) * (box.maxY - box.minY) > kMaxPixels) {
        cairo_save(cr);
        if (coverageOnly) {
            cairo_push_group(cr);
            render(cr);
            cairo_pattern_t* coverage = cairo_pop_group(cr);
            cairo_mask(cr, coverage);
            cairo_pattern_destroy(coverage);
        } else {
            render(cr);
        }
        cairo_restore(cr);
        return;
    }
    const int ox = int(std::floor(box.minX)), oy = int(std::floor(box.minY));
    std::string key;
    key.reserve(identity.size() + 64);
    key += coverageOnly ? 'C' : 'P';
    key += identity;
    key += '\x1f';
    appendLinear(key, device);
    const std::int32_t corners[] = {quantized(box.minX - ox), quantized(box.minY - oy),
                                    quantized(box.maxX - ox), quantized(box.maxY - oy)};
    append(key, corners, sizeof corners);

    auto it = entries_.find(key);
    Entry* entry = it != entries_.end() ? &it->second : nullptr;
    if (!entry) {
        const int w = std::max(1, int(std::ceil(box.maxX)) - ox),
                  h = std::max(1, int(std::ceil(box.maxY)) - oy);
        cairo_surface_t* surface =
            cairo_image_surface_create(coverageOnly ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* picture = cairo_create(surface);
        cairo_matrix_t relative = device;
        relative.x0 -= ox;
        relative.y0 -= oy;
        cairo_set_matrix(picture, &relative);
        render(picture);
        cairo_destroy(picture);
        cairo_surface_flush(surface);
        entry =
            insert(std::move(key),
                   {surface, 0, 0, std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(h), 0});
    }
    entry->used = ++clock_;
    paintAligned(cr, entry->surface, ox + entry->x, oy + entry->y, coverageOnly);
}

void RasterCache::paintAligned(cairo_t* cr, cairo_surface_t* pixels, int x, int y, bool mask) {
    // The raster's pixels are the target's own from (x, y) on. Drawn with the user space set to
    // the target's pixels, cairo meets a whole-pixel offset and copies them, however the user
    // space was turned or scaled: through the turned space of a clock's hand it would sample
    // them one by one through a matrix that is the identity only to rounding. (A source set
    // before, a colour or a gradient, keeps the space it was set in.)
    double sx = 1, sy = 1, dx = 0, dy = 0;
    cairo_surface_t* target = cairo_get_group_target(cr);
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_save(cr);
    cairo_matrix_t targetPixels;
    cairo_matrix_init(&targetPixels, 1 / sx, 0, 0, 1 / sy, -dx / sx, -dy / sy);
    cairo_set_matrix(cr, &targetPixels);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    cairo_matrix_t toPixels;
    cairo_matrix_init_translate(&toPixels, -x, -y);
    cairo_pattern_set_matrix(pattern, &toPixels);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    if (mask) {
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

RasterCache::Entry* RasterCache::insert(std::string key, Entry entry) {
    bytes_ += entry.bytes;
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    if (!inserted) {
        bytes_ -= it->second.bytes;
        cairo_surface_destroy(it->second.surface);
        it->second = entry;
    }
    it->second.used = ++clock_;
    // The one just made stays whatever happens: it is about to be painted.
    if (bytes_ > limit_) evict(&it->second);
    return &it->second;
}

void RasterCache::evict(const Entry* keep) {
    if (bytes_ <= limit_) return;
    // The least recently used go first, down to three quarters of the limit.
    std::vector<std::pair<unsigned long long, const std::string*>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [k, e] : entries_)
        if (&e != keep) byAge.emplace_back(e.used, &k);
    std::sort(byAge.begin(), byAge.end());
    std::vector<std::string> drop;
    std::size_t bytes = bytes_;
    for (const auto& [used, k] : byAge) {
        if (bytes <= limit_ / 4 * 3) break;
        bytes -= entries_.at(*k).bytes;
        drop.push_back(*k);
    }
    for (const auto& k : drop) {
        auto found = entries_.find(k);
        bytes_ -= found->second.bytes;
        cairo_surface_destroy(found->second.surface);
        entries_.erase(found);
    }
}

}  // namespace platform::view
