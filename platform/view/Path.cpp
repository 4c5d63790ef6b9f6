#include "platform/view/Path.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::view {

namespace {

// A 1x1 surface for geometry questions (flattening, containment).
cairo_t* scratch() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    return cr;
}

}  // namespace

void Path::moveTo(Point p) {
    commands_.push_back({Command::Kind::move, p, {}, {}});
    current_ = start_ = p;
}

void Path::addLineTo(Point p) {
    if (commands_.empty()) return moveTo(p);
    commands_.push_back({Command::Kind::line, p, {}, {}});
    current_ = p;
}

void Path::addQuadCurve(Point to, Point c) {
    if (commands_.empty()) moveTo(current_);
    Point c1{current_.x + 2.0 / 3.0 * (c.x - current_.x), current_.y + 2.0 / 3.0 * (c.y - current_.y)};
    Point c2{to.x + 2.0 / 3.0 * (c.x - to.x), to.y + 2.0 / 3.0 * (c.y - to.y)};
    addCurve(to, c1, c2);
}

void Path::addCurve(Point to, Point c1, Point c2) {
    if (commands_.empty()) moveTo(current_);
    commands_.push_back({Command::Kind::curve, c1, c2, to});
    current_ = to;
}

void Path::addArc(Point center, double radius, Angle start, Angle end, bool clockwise) {
    double a0 = start.radians, a1 = end.radians;
    if (clockwise) {
        while (a1 < a0) a1 += 2 * M_PI;
    } else {
        while (a1 > a0) a1 -= 2 * M_PI;
    }
    const Point first{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
    if (commands_.empty())
        moveTo(first);
    else
        addLineTo(first);
    // Cubic segments of at most a quarter turn each.
    const int segments = std::max(1, int(std::ceil(std::abs(a1 - a0) / (M_PI / 2) - 1e-9)));
    const double step = (a1 - a0) / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const double s = a0 + i * step, e = s + step;
        Point p0{center.x + radius * std::cos(s), center.y + radius * std::sin(s)};
        Point p3{center.x + radius * std::cos(e), center.y + radius * std::sin(e)};
        Point c1{p0.x - k * radius * std::sin(s), p0.y + k * radius * std::cos(s)};
        Point c2{p3.x + k * radius * std::sin(e), p3.y - k * radius * std::cos(e)};
        addCurve(p3, c1, c2);
    }
}

void Path::addRect(const Rect& r) {
    moveTo(r.origin);
    addLineTo({r.maxX(), r.minY()});
    addLineTo({r.maxX(), r.maxY()});
    addLineTo({r.minX(), r.maxY()});
    closeSubpath();
}

void Path::addRoundedRect(const Rect& r, double radius, RoundedCornerStyle style) {
    const double limit = std::min(r.width(), r.height()) / 2;
    radius = std::clamp(radius, 0.0, limit);
    if (radius <= 0) return addRect(r);
    if (style == RoundedCornerStyle::circular) {
        moveTo({r.minX() + radius, r.minY()});
        addArc({r.maxX() - radius, r.minY() + radius}, radius, Angle::degrees(-90), Angle::degrees(0), true);
        addArc({r.maxX() - radius, r.maxY() - radius}, radius, Angle::degrees(0), Angle::degrees(90), true);
        addArc({r.minX() + radius, r.maxY() - radius}, radius, Angle::degrees(90), Angle::degrees(180), true);
        addArc({r.minX() + radius, r.minY() + radius}, radius, Angle::degrees(180), Angle::degrees(270),
               true);
        closeSubpath();
        return;
    }
    // Continuous corners: the curve starts further from the corner and bends more gently, so
    // the curvature grows smoothly instead of jumping at the tangent point.
    const double a = std::min(radius * 1.28, limit);
    const double c = a * 0.18;  // distance of the control points from the corner
    moveTo({r.minX() + a, r.minY()});
    addLineTo({r.maxX() - a, r.minY()});
    addCurve({r.maxX(), r.minY() + a}, {r.maxX() - c, r.minY()}, {r.maxX(), r.minY() + c});
    addLineTo({r.maxX(), r.maxY() - a});
    addCurve({r.maxX() - a, r.maxY()}, {r.maxX(), r.maxY() - c}, {r.maxX() - c, r.maxY()});
    addLineTo({r.minX() + a, r.maxY()});
    addCurve({r.minX(), r.maxY() - a}, {r.minX() + c, r.maxY()}, {r.minX(), r.maxY() - c});
    addLineTo({r.minX(), r.minY() + a});
    addCurve({r.minX() + a, r.minY()}, {r.minX(), r.minY() + c}, {r.minX() + c, r.minY()});
    closeSubpath();
}

void Path::addEllipse(const Rect& r) {
    const double k = 0.5522847498;
    const double rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
    moveTo({cx + rx, cy});
    addCurve({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    addCurve({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    addCurve({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    addCurve({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    closeSubpath();
}

void Path::addLines(const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) i == 0 ? moveTo(points[i]) : addLineTo(points[i]);
}

void Path::closeSubpath() {
    if (commands_.empty()) return;
    commands_.push_back({Command::Kind::close, {}, {}, {}});
    current_ = start_;
}

void Path::addTo(cairo_t* cr) const {
    for (const auto& c : commands_) {
        switch (c.kind) {
            case Command::Kind::move:
                cairo_move_to(cr, c.p1.x, c.p1.y);
                break;
            case Command::Kind::line:
                cairo_line_to(cr, c.p1.x, c.p1.y);
                break;
            case Command::Kind::curve:
                cairo_curve_to(cr, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y);
                break;
            case Command::Kind::close:
                cairo_close_path(cr);
                break;
        }
    }
}

Rect Path::boundingRect() const {
    if (commands_.empty()) return {};
    cairo_t* cr = scratch();
    addTo(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    return {{x1, y1}, {x2 - x1, y2 - y1}};
}

Path Path::applying(const Transform& t) const {
    Path out;
    for (auto c : commands_) {
        c.p1 = t.apply(c.p1);
        c.p2 = t.apply(c.p2);
        c.p3 = t.apply(c.p3);
        out.commands_.push_back(c);
    }
    return out;
}

namespace {

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Point cubicAt(const Point (&q)[4], double t) {
    const double u = 1 - t;
    return {u * u * u * q[0].x + 3 * u * u * t * q[1].x + 3 * u * t * t * q[2].x + t * t * t * q[3].x,
            u * u * u * q[0].y + 3 * u * u * t * q[1].y + 3 * u * t * t * q[2].y + t * t * t * q[3].y};
}

// The part of a cubic between two parameters, as a cubic (de Casteljau, twice).
void cubicBetween(const Point (&q)[4], double t0, double t1, Point (&out)[4]) {
    // [0, t1]
    Point a = lerp(q[0], q[1], t1), b = lerp(q[1], q[2], t1), c = lerp(q[2], q[3], t1);
    Point d = lerp(a, b, t1), e = lerp(b, c, t1);
    const Point left[4] = {q[0], a, d, lerp(d, e, t1)};
    // [t0 / t1, 1] of that
    const double t = t1 > 0 ? t0 / t1 : 0;
    a = lerp(left[0], left[1], t), b = lerp(left[1], left[2], t), c = lerp(left[2], left[3], t);
    d = lerp(a, b, t), e = lerp(b, c, t);
    out[0] = lerp(d, e, t);
    out[1] = e;
    out[2] = c;
    out[3] = left[3];
}

}  // namespace

Path Path::trimmed(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (from <= 0 && to >= 1) return *this;
    Path out;
    if (to <= from) return out;
    // The outline as pieces with their lengths; curves stay curves, with a table of lengths
    // along them to find the parameter at a length.
    constexpr int kSamples = 32;
    struct Piece {
        bool curve;
        Point q[4];  // a line: q[0] to q[3]
        bool startsSubpath;
        double length;
        std::array<double, kSamples + 1> along;  // a curve's length at t = i / kSamples
    };
    std::vector<Piece> pieces;
    pieces.reserve(commands_.size());
    Point current, start;
    bool fresh = true;
    auto addLine = [&](Point a, Point b) {
        Piece piece{false, {a, a, b, b}, fresh, std::hypot(b.x - a.x, b.y - a.y), {}};
        pieces.push_back(piece);
        fresh = false;
    };
    for (const auto& c : commands_) {
        switch (c.kind) {
            case Command::Kind::move:
                current = start = c.p1;
                fresh = true;
                break;
            case Command::Kind::line:
                addLine(current, c.p1);
                current = c.p1;
                break;
            case Command::Kind::curve: {
                Piece piece{true, {current, c.p1, c.p2, c.p3}, fresh, 0, {}};
                Point last = current;
                for (int i = 1; i <= kSamples; ++i) {
                    const Point p = cubicAt(piece.q, double(i) / kSamples);
                    piece.along[std::size_t(i)] =
                        piece.along[std::size_t(i) - 1] + std::hypot(p.x - last.x, p.y - last.y);
                    last = p;
                }
                piece.length = piece.along[kSamples];
                pieces.push_back(piece);
                fresh = false;
                current = c.p3;
                break;
            }
            case Command::Kind::close:
                if (current != start) addLine(current, start);
                fresh = true;
                current = start;
                break;
        }
    }
    double total = 0;
    for (const auto& piece : pieces) total += piece.length;
    const double begin = from * total, end = to * total;
    double position = 0;
    bool drawing = false;
    for (const auto& piece : pieces) {
        const double s0 = position, s1 = position + piece.length;
        position = s1;
        if (s1 < begin || s0 > end || piece.length <= 0) {
            if (piece.startsSubpath) drawing = false;
            continue;
        }
        const double d0 = std::max(begin, s0) - s0, d1 = std::min(end, s1) - s0;
        if (!piece.curve) {
            const Point a = lerp(piece.q[0], piece.q[3], d0 / piece.length);
            const Point b = lerp(piece.q[0], piece.q[3], d1 / piece.length);
            if (!drawing || piece.startsSubpath) out.moveTo(a);
            out.addLineTo(b);
        } else {
            auto parameterAt = [&](double d) {
                const auto it = std::upper_bound(piece.along.begin(), piece.along.end(), d);
                const auto i = std::clamp<std::ptrdiff_t>(it - piece.along.begin() - 1, 0, kSamples - 1);
                const double span = piece.along[std::size_t(i) + 1] - piece.along[std::size_t(i)];
                const double f =
                    span > 0 ? std::clamp((d - piece.along[std::size_t(i)]) / span, 0.0, 1.0) : 0;
                return (double(i) + f) / kSamples;
            };
            Point part[4];
            cubicBetween(piece.q, parameterAt(d0), parameterAt(d1), part);
            if (!drawing || piece.startsSubpath) out.moveTo(part[0]);
            out.addCurve(part[3], part[1], part[2]);
        }
        drawing = true;
    }
    return out;
}

bool Path::contains(Point point, bool eoFill) const {
    cairo_t* cr = scratch();
    cairo_set_fill_rule(cr, eoFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    addTo(cr);
    const bool inside = cairo_in_fill(cr, point.x, point.y);
    cairo_new_path(cr);
    return inside;
}

bool Path::strokeContains(Point point, double lineWidth) const {
    cairo_t* cr = scratch();
    cairo_set_line_width(cr, lineWidth);
    addTo(cr);
    const bool inside = cairo_in_stroke(cr, point.x, point.y);
    cairo_new_path(cr);
    return inside;
}

}  // namespace platform::view
