#include "platform/chart/SeriesCurve.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// The slope of the spline at vertex i.
double tangent(const std::vector<view::Point>& v, std::size_t i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i + 1 < v.size() ? i + 1 : i;
    const double dx = v[after].x - v[before].x;
    return dx != 0 ? (v[after].y - v[before].y) / dx : 0;
}

}  // namespace

void addSeriesCurve(view::Path& path, const std::vector<view::Point>& vertices, InterpolationMethod method) {
    if (vertices.empty()) return;
    path.moveTo(vertices.front());
    if (method == InterpolationMethod::linear || vertices.size() < 3) {
        for (std::size_t i = 1; i < vertices.size(); ++i) path.addLineTo(vertices[i]);
        return;
    }
    double slope = tangent(vertices, 0);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const view::Point a = vertices[i], b = vertices[i + 1];
        const double next = tangent(vertices, i + 1);
        const double third = (b.x - a.x) / 3;
        if (third == 0) {
            path.addLineTo(b);
        } else {
            path.addCurve(b, {a.x + third, a.y + slope * third}, {b.x - third, b.y - next * third});
        }
        slope = next;
    }
}

std::vector<view::Point> seriesPolyline(const std::vector<view::Point>& vertices, InterpolationMethod method,
                                        double tolerance) {
    view::Path path;
    addSeriesCurve(path, vertices, method);
    std::vector<view::Point> out;
    out.reserve(vertices.size() * 2);
    view::Point at;
    for (const auto& c : path.commands()) {
        using Kind = view::Path::Command::Kind;
        if (c.kind == Kind::move || c.kind == Kind::line) {
            out.push_back(c.p1);
            at = c.p1;
            continue;
        }
        if (c.kind != Kind::curve) continue;
        // The control points' distance from the chord bounds the curve's; pieces enough that
        // each strays less than the tolerance (a cubic's error falls with the square of the count).
        auto away = [&](view::Point p) {
            const double dx = c.p3.x - at.x, dy = c.p3.y - at.y;
            const double length = std::hypot(dx, dy);
            return length > 0 ? std::abs((p.x - at.x) * dy - (p.y - at.y) * dx) / length
                              : std::hypot(p.x - at.x, p.y - at.y);
        };
        const double deviation = std::max(away(c.p1), away(c.p2)) * 0.75;
        const int pieces =
            std::clamp(int(std::ceil(std::sqrt(deviation / std::max(tolerance, 1e-3)))), 1, 64);
        for (int k = 1; k <= pieces; ++k) {
            const double t = double(k) / pieces, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
            out.push_back(k == pieces ? c.p3
                                      : view::Point{a * at.x + b * c.p1.x + d * c.p2.x + e * c.p3.x,
                                                    a * at.y + b * c.p1.y + d * c.p2.y + e * c.p3.y});
        }
        at = c.p3;
    }
    return out;
}

view::Path areaPath(const std::vector<view::Point>& vertices, double baseline, InterpolationMethod method) {
    view::Path path;
    if (vertices.empty()) return path;
    addSeriesCurve(path, vertices, method);
    path.addLineTo({vertices.back().x, baseline});
    path.addLineTo({vertices.front().x, baseline});
    path.closeSubpath();
    return path;
}

}  // namespace platform::chart
