#include "platform/view/Path.h"

#include <cairo.h>

#include <algorithm>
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

Path Path::trimmed(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (from <= 0 && to >= 1) return *this;
    Path out;
    if (to <= from) return out;
    cairo_t* cr = scratch();
    cairo_set_tolerance(cr, 0.05);
    addTo(cr);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    // Collect segments.
    struct Segment {
        Point a, b;
        bool startsSubpath;
    };
    std::vector<Segment> segments;
    Point current, start;
    bool fresh = true;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                current = start = {d[1].point.x, d[1].point.y};
                fresh = true;
                break;
            case CAIRO_PATH_LINE_TO: {
                Point p{d[1].point.x, d[1].point.y};
                segments.push_back({current, p, fresh});
                fresh = false;
                current = p;
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                if (current != start) segments.push_back({current, start, fresh});
                fresh = true;
                current = start;
                break;
            default:
                break;
        }
    }
    cairo_path_destroy(flat);
    double total = 0;
    for (const auto& s : segments) total += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const double begin = from * total, end = to * total;
    double position = 0;
    bool drawing = false;
    for (const auto& s : segments) {
        const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        const double s0 = position, s1 = position + len;
        position = s1;
        if (s1 < begin || s0 > end || len <= 0) {
            if (s.startsSubpath) drawing = false;
            continue;
        }
        auto at = [&](double d) {
            const double t = std::clamp((d - s0) / len, 0.0, 1.0);
            return Point{s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
        };
        const Point a = at(std::max(begin, s0));
        const Point b = at(std::min(end, s1));
        if (!drawing || s.startsSubpath) out.moveTo(a);
        out.addLineTo(b);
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
