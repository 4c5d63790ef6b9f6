#include "platform/view/Painting.h"

#include <algorithm>
#include <cmath>

namespace platform::view {

namespace {

void addStops(cairo_pattern_t* pattern, const Gradient& g, const EnvironmentValues& env) {
    for (const auto& stop : g.stops) {
        auto c = stop.color.resolve(env.colorScheme);
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, c.red, c.green, c.blue, c.alpha);
    }
}

Color::Components colorAt(const Gradient& g, double t, const EnvironmentValues& env) {
    if (g.stops.empty()) return {};
    if (t <= g.stops.front().location) return g.stops.front().color.resolve(env.colorScheme);
    for (std::size_t i = 1; i < g.stops.size(); ++i) {
        const auto& a = g.stops[i - 1];
        const auto& b = g.stops[i];
        if (t <= b.location) {
            const double span = b.location - a.location;
            const double f = span > 0 ? (t - a.location) / span : 1;
            auto ca = a.color.resolve(env.colorScheme), cb = b.color.resolve(env.colorScheme);
            return {ca.red + (cb.red - ca.red) * f, ca.green + (cb.green - ca.green) * f,
                    ca.blue + (cb.blue - ca.blue) * f, ca.alpha + (cb.alpha - ca.alpha) * f};
        }
    }
    return g.stops.back().color.resolve(env.colorScheme);
}

// A conic sweep as a mesh of thin wedges around the centre.
cairo_pattern_t* angularPattern(const AngularGradient& a, const Rect& bounds, const EnvironmentValues& env) {
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    const Point c = a.center.in(bounds);
    const double radius = std::hypot(bounds.width(), bounds.height()) + 1;
    const double start = a.startAngle.radians, end = a.endAngle.radians;
    const int wedges = 90;
    for (int i = 0; i < wedges; ++i) {
        const double t0 = double(i) / wedges, t1 = double(i + 1) / wedges;
        const double a0 = start + (end - start) * t0, a1 = start + (end - start) * t1;
        auto c0 = colorAt(a.gradient, t0, env), c1 = colorAt(a.gradient, t1, env);
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, c.x, c.y);
        cairo_mesh_pattern_line_to(mesh, c.x + radius * std::cos(a0), c.y + radius * std::sin(a0));
        cairo_mesh_pattern_line_to(mesh, c.x + radius * std::cos(a1), c.y + radius * std::sin(a1));
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 0, c0.red, c0.green, c0.blue, c0.alpha);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 1, c0.red, c0.green, c0.blue, c0.alpha);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 2, c1.red, c1.green, c1.blue, c1.alpha);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 3, c1.red, c1.green, c1.blue, c1.alpha);
        cairo_mesh_pattern_end_patch(mesh);
    }
    // Before the start and after the end the sweep keeps its end colours.
    return mesh;
}

}  // namespace

void setSource(cairo_t* cr, const Color& color, const EnvironmentValues& env) {
    auto c = color.resolve(env.colorScheme);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

void setSource(cairo_t* cr, const ShapeStyle& style, const Rect& bounds, const EnvironmentValues& env) {
    const auto& value = style.value();
    if (const auto* color = std::get_if<Color>(&value)) return setSource(cr, *color, env);
    if (const auto* h = std::get_if<HierarchicalStyle>(&value)) {
        static constexpr double kLevels[] = {1.0, 0.6, 0.3, 0.18};
        const auto& fg = env.foregroundStyle.value();
        if (!std::holds_alternative<HierarchicalStyle>(fg) && h->level == 0)
            return setSource(cr, env.foregroundStyle, bounds, env);
        auto c = env.foregroundColor();
        c.alpha *= kLevels[std::clamp(h->level, 0, 3)];
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        return;
    }
    cairo_pattern_t* pattern = nullptr;
    if (const auto* g = std::get_if<LinearGradient>(&value)) {
        const Point a = g->startPoint.in(bounds), b = g->endPoint.in(bounds);
        pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
        addStops(pattern, g->gradient, env);
    } else if (const auto* g = std::get_if<RadialGradient>(&value)) {
        const Point c = g->center.in(bounds);
        pattern = cairo_pattern_create_radial(c.x, c.y, g->startRadius, c.x, c.y, g->endRadius);
        addStops(pattern, g->gradient, env);
    } else if (const auto* g = std::get_if<AngularGradient>(&value)) {
        pattern = angularPattern(*g, bounds, env);
    }
    if (pattern) {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
    }
}

void applyStrokeStyle(cairo_t* cr, const StrokeStyle& s) {
    cairo_set_line_width(cr, s.lineWidth);
    cairo_set_line_cap(cr, s.lineCap == LineCap::round    ? CAIRO_LINE_CAP_ROUND
                           : s.lineCap == LineCap::square ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.lineJoin == LineJoin::round   ? CAIRO_LINE_JOIN_ROUND
                            : s.lineJoin == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dash.empty() ? nullptr : s.dash.data(), int(s.dash.size()), s.dashPhase);
}

}  // namespace platform::view
