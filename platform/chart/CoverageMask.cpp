#include "platform/chart/CoverageMask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::chart {

namespace {
constexpr int kTile = 64;  // columns whose rows are painted as one rectangle

// A pixel index from a position, kept in [low, high] (positions may lie far outside).
int pixel(double position, int low, int high) {
    if (!(position > low)) return low;
    if (!(position < high)) return high;
    return int(position);
}
}  // namespace

CoverageMask::CoverageMask(cairo_t* cr, const view::Rect& bounds, std::vector<unsigned char>& scratch) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return;
    double x1 = bounds.minX(), y1 = bounds.minY(), x2 = bounds.maxX(), y2 = bounds.maxY();
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    // Only what the clip lets through needs a mask.
    double cx1, cy1, cx2, cy2;
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    cairo_user_to_device(cr, &cx1, &cy1);
    cairo_user_to_device(cr, &cx2, &cy2);
    const double left = std::max(std::floor(x1), std::floor(cx1)),
                 top = std::max(std::floor(y1), std::floor(cy1));
    const double right = std::min(std::ceil(x2), std::ceil(cx2)),
                 bottom = std::min(std::ceil(y2), std::ceil(cy2));
    if (!(right > left) || !(bottom > top) || (right - left) * (bottom - top) > 64e6) return;
    x0_ = int(left);
    y0_ = int(top);
    width_ = int(right - left);
    height_ = int(bottom - top);
    scaleX_ = m.xx;
    scaleY_ = m.yy;
    offsetX_ = m.x0;
    offsetY_ = m.y0;
    stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width_);
    const std::size_t size = std::size_t(stride_) * std::size_t(height_);
    if (scratch.size() < size) scratch.resize(size, 0);
    scratch_ = &scratch;
    data_ = scratch.data();
    surface_ = cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_A8, width_, height_, stride_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    top_.assign(std::size_t(width_), height_);
    bottom_.assign(std::size_t(width_), 0);
}

CoverageMask::~CoverageMask() {
    if (!surface_) return;
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    // Leaves the scratch pixels zero for the next mask: only the rows drawn on.
    int top = height_, bottom = 0;
    for (int x = 0; x < width_; ++x) {
        top = std::min(top, top_[std::size_t(x)]);
        bottom = std::max(bottom, bottom_[std::size_t(x)]);
    }
    for (int y = top; y < bottom; ++y) std::fill_n(data_ + std::ptrdiff_t(y) * stride_, width_, 0);
}

view::Point CoverageMask::toDevice(view::Point p) const {
    return {p.x * scaleX_ + offsetX_ - x0_, p.y * scaleY_ + offsetY_ - y0_};
}

void CoverageMask::coverRows(int column, int from, int to) {
    top_[std::size_t(column)] = std::min(top_[std::size_t(column)], from);
    bottom_[std::size_t(column)] = std::max(bottom_[std::size_t(column)], to);
}

void CoverageMask::addLine(const std::vector<view::Point>& points, double width) {
    if (!surface_ || points.empty()) return;
    // Each piece is a capsule: coverage falls from 1 to 0 over the pixel at its edge. Within
    // a row, only the pixels near the piece's span at that row are looked at.
    const float half = float(width * scaleX_ / 2);
    const float outer = half + 0.5f;
    view::Point a = toDevice(points.front());
    for (std::size_t i = points.size() == 1 ? 0 : 1; i < points.size(); ++i) {
        const view::Point b = toDevice(points[i]);
        const float ax = float(a.x), ay = float(a.y);
        const float dx = float(b.x - a.x), dy = float(b.y - a.y);
        const float lengthSquared = dx * dx + dy * dy;
        const float inverse = lengthSquared > 0 ? 1 / lengthSquared : 0;
        if (std::max(a.y, b.y) + outer < 0 || std::min(a.y, b.y) - outer > height_ ||
            std::max(a.x, b.x) + outer < 0 || std::min(a.x, b.x) - outer > width_) {
            a = b;
            continue;
        }
        const int cy1 = pixel(std::floor(std::min(a.y, b.y) - outer), 0, height_ - 1);
        const int cy2 = pixel(std::ceil(std::max(a.y, b.y) + outer), 0, height_ - 1);
        // At a row's centre the piece covers at most the band around the line through it (as
        // wide as the piece is, over the cosine of its slope), within the piece's extent and
        // its round ends: only the pixels whose centres fall there are looked at.
        const float slope = dy != 0 ? dx / dy : 0;
        const float spread = outer * std::sqrt(1 + slope * slope);
        const float lowX = float(std::min(a.x, b.x)), highX = float(std::max(a.x, b.x));
        for (int y = cy1; y <= cy2; ++y) {
            unsigned char* row = data_ + std::ptrdiff_t(y) * stride_;
            const float py = float(y) + 0.5f - ay;
            float from = lowX - outer, to = highX + outer;
            if (dy != 0) {
                const float centre = ax + py * slope;
                from = std::max(from, centre - spread);
                to = std::min(to, centre + spread);
            }
            const int x1 = pixel(std::ceil(from - 0.5f), 0, width_ - 1),
                      x2 = pixel(std::floor(to - 0.5f), 0, width_ - 1);
            // Without branches, so the compiler can do several pixels at once.
            const float along = py * dy;
            for (int x = x1; x <= x2; ++x) {
                const float px = float(x) + 0.5f - ax;
                float t = (px * dx + along) * inverse;
                t = t < 0.0f ? 0.0f : t;
                t = t > 1.0f ? 1.0f : t;
                const float ex = px - t * dx, ey = py - t * dy;
                float coverage = outer - std::sqrt(ex * ex + ey * ey);
                coverage = coverage < 0.0f ? 0.0f : coverage;
                coverage = coverage > 1.0f ? 1.0f : coverage;
                const int v = int(coverage * 255 + 0.5f);
                const int shown = row[x];
                row[x] = static_cast<unsigned char>(v > shown ? v : shown);
            }
        }
        const int cx1 = pixel(std::floor(lowX - outer), 0, width_ - 1);
        const int cx2 = pixel(std::ceil(highX + outer), 0, width_ - 1);
        for (int x = cx1; x <= cx2 && cy2 >= cy1; ++x) coverRows(x, cy1, cy2 + 1);
        a = b;
    }
}

void CoverageMask::addArea(const std::vector<view::Point>& points, double baseline) {
    if (!surface_ || points.size() < 2) return;
    std::vector<view::Point> d;
    d.reserve(points.size());
    for (const auto& p : points) d.push_back(toDevice(p));
    const double base = baseline * scaleY_ + offsetY_ - y0_;
    // Four samples across each column; at each, the column covers [curve, baseline].
    constexpr int kSamples = 4;
    if (d.back().x < 0 || d.front().x > width_) return;
    const int first = pixel(std::floor(d.front().x), 0, width_ - 1);
    const int last = pixel(std::ceil(d.back().x), 0, width_ - 1);
    std::size_t segment = 0;
    for (int x = first; x <= last; ++x) {
        double from[kSamples], to[kSamples];
        int samples = 0;
        double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
        for (int s = 0; s < kSamples; ++s) {
            const double sx = x + (s + 0.5) / kSamples;
            if (sx < d.front().x || sx > d.back().x) {
                from[s] = to[s] = 0;
                continue;
            }
            while (segment + 2 < d.size() && d[segment + 1].x < sx) ++segment;
            const auto& p = d[segment];
            const auto& q = d[segment + 1];
            const double y = q.x > p.x ? p.y + (q.y - p.y) * (sx - p.x) / (q.x - p.x) : q.y;
            from[s] = std::min(y, base);
            to[s] = std::max(y, base);
            lowest = std::min(lowest, from[s]);
            highest = std::max(highest, to[s]);
            ++samples;
        }
        if (samples == 0) continue;
        // Rows every sample covers whole are full; only the rows at the curve and at the
        // baseline need the samples.
        double innerFrom = -std::numeric_limits<double>::infinity(), innerTo = -innerFrom;
        for (int s = 0; s < kSamples; ++s) {
            innerFrom = std::max(innerFrom, from[s]);
            innerTo = std::min(innerTo, to[s]);
        }
        const bool whole = samples == kSamples;
        const int full1 = whole ? pixel(std::ceil(innerFrom), -1, height_) : height_;
        const int full2 = whole ? pixel(std::floor(innerTo) - 1, -1, height_) : -1;
        if (highest < 0 || lowest > height_) continue;
        const int r1 = pixel(std::floor(lowest), 0, height_ - 1),
                  r2 = pixel(std::ceil(highest) - 1, 0, height_ - 1);
        for (int y = r1; y <= r2; ++y) {
            unsigned char& pixel = data_[std::ptrdiff_t(y) * stride_ + x];
            if (y >= full1 && y <= full2) {
                pixel = 255;
                continue;
            }
            double sum = 0;
            for (int s = 0; s < kSamples; ++s)
                sum += std::clamp(std::min(to[s], y + 1.0) - std::max(from[s], double(y)), 0.0, 1.0);
            const int v = int(sum / kSamples * 255 + 0.5);
            if (v > pixel) pixel = static_cast<unsigned char>(v);
        }
        if (r2 >= r1) coverRows(x, r1, r2 + 1);
    }
}

void CoverageMask::paint(cairo_t* cr) {
    if (!surface_) return;
    cairo_surface_mark_dirty(surface_);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(surface_);
    // The mask's pixels are the device's: user space to mask space is the context's matrix,
    // moved to the mask's corner.
    cairo_matrix_t m;
    cairo_matrix_init(&m, scaleX_, 0, 0, scaleY_, offsetX_ - x0_, offsetY_ - y0_);
    cairo_pattern_set_matrix(mask, &m);
    // Only the rows the columns cover, as a clip of whole-pixel rectangles (a region to cairo).
    cairo_save(cr);
    cairo_new_path(cr);
    const auto covered = tiles();
    for (const Tile& t : covered)
        cairo_rectangle(cr, (t.x - offsetX_) / scaleX_, (t.y - offsetY_) / scaleY_, t.width / scaleX_,
                        t.height / scaleY_);
    if (!covered.empty()) {
        cairo_clip(cr);
        cairo_mask(cr, mask);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(mask);
}

std::vector<CoverageMask::Tile> CoverageMask::tiles() const {
    std::vector<Tile> out;
    if (!surface_) return out;
    for (int tile = 0; tile < width_; tile += kTile) {
        const int end = std::min(width_, tile + kTile);
        int top = height_, bottom = 0;
        for (int x = tile; x < end; ++x) {
            top = std::min(top, top_[std::size_t(x)]);
            bottom = std::max(bottom, bottom_[std::size_t(x)]);
        }
        if (bottom > top) out.push_back({x0_ + tile, y0_ + top, end - tile, bottom - top});
    }
    return out;
}

}  // namespace platform::chart
