// How a chart draws its axes and marks (ChartStorage's drawing).
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/chart/ChartStorage.h"
#include "platform/chart/CoverageMask.h"
#include "platform/chart/SeriesCurve.h"
#include "platform/view/Painting.h"

namespace platform::chart {

namespace {

const view::ShapeStyle& styleOf(const Mark& mark) {
    static const view::ShapeStyle accent = defaultMarkColor();
    return mark.style() ? *mark.style() : accent;
}

// A thin line on the device's pixel grid, so grid lines stay crisp at every scale.
double crisp(double position, double scale) {
    return (std::floor(position * scale) + 0.5) / scale;
}

}  // namespace

void ChartStorage::draw(cairo_t* cr, const view::EnvironmentValues& env, double scale) {
    labelEnvironment_.colorScheme = env.colorScheme;
    drawAxes(cr, env, scale);
    bool lineDrawn = false, areaDrawn = false;
    for (const auto& mark : layout_.marks) {
        if (mark.kind == MarkKind::line) {
            if (!lineDrawn) drawSeries(cr, layout_.lineSeries, false, env, scale);
            lineDrawn = true;
        } else if (mark.kind == MarkKind::area) {
            if (!areaDrawn) drawSeries(cr, layout_.areaSeries, true, env, scale);
            areaDrawn = true;
        } else {
            drawMark(cr, mark, env);
        }
    }
}

void ChartStorage::drawAxes(cairo_t* cr, const view::EnvironmentValues& env, double scale) {
    const view::Rect& plot = layout_.plotFrame;
    cairo_save(cr);
    view::setSource(cr, view::Color::gray().opacity(0.35), env);
    cairo_set_line_width(cr, 1 / scale);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const auto& tick : layout_.yTicks) {
        const double y = crisp(tick.position, scale);
        cairo_move_to(cr, plot.minX(), y);
        cairo_line_to(cr, plot.maxX(), y);
    }
    for (const auto& tick : layout_.xTicks) {
        const double x = crisp(tick.position, scale);
        cairo_move_to(cr, x, plot.minY());
        cairo_line_to(cr, x, plot.maxY() + 4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    auto drawLabel = [&](const AxisTick& tick) {
        if (tick.label.empty()) return;
        auto it = labels_.find(tick.label);
        if (it != labels_.end()) it->second.measure->draw(cr, tick.labelFrame, labelEnvironment_);
    };
    for (const auto& tick : layout_.yTicks) drawLabel(tick);
    for (const auto& tick : layout_.xTicks) drawLabel(tick);
}

void ChartStorage::drawSeries(cairo_t* cr, const std::vector<std::size_t>& series, bool area,
                              const view::EnvironmentValues& env, double scale) {
    if (series.empty()) return;
    // The series takes its look from its first mark in x order.
    const Mark& first = *layout_.marks[series.front()].mark;
    const auto points = seriesPolyline(layout_.vertices(series), first.interpolation(), 0.25 / scale);
    view::StrokeStyle stroke;
    stroke.lineWidth = kDefaultLineWidth;
    stroke.lineCap = view::LineCap::round;
    stroke.lineJoin = view::LineJoin::round;
    if (!area) stroke = first.strokeStyle().value_or(stroke);
    const double baseline = layout_.y.position(0);
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (area) {
        minY = std::min(minY, baseline);
        maxY = std::max(maxY, baseline);
    }
    const view::Rect shape{{minX, minY}, {maxX - minX, maxY - minY}};
    const double margin = area ? 1 : stroke.lineWidth * std::max(1.0, stroke.miterLimit) + 1;

    cairo_save(cr);
    cairo_new_path(cr);
    view::setSource(cr, styleOf(first), shape, env);
    // The usual line (round, solid) and every area: their coverage by hand, the style through it.
    const bool roundLine = stroke.dash.empty() && stroke.lineCap == view::LineCap::round &&
                           stroke.lineJoin == view::LineJoin::round;
    if (area || roundLine) {
        CoverageMask mask(cr, shape.insetBy(-margin, -margin), maskScratch_);
        if (mask.usable()) {
            if (area)
                mask.addArea(points, baseline);
            else
                mask.addLine(points, stroke.lineWidth);
            mask.paint(cr);
            cairo_restore(cr);
            return;
        }
    }
    cairo_move_to(cr, points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    if (area) {
        cairo_line_to(cr, points.back().x, baseline);
        cairo_line_to(cr, points.front().x, baseline);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        view::applyStrokeStyle(cr, stroke);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void ChartStorage::drawMark(cairo_t* cr, const LaidOutMark& m, const view::EnvironmentValues& env) const {
    const Mark& mark = *m.mark;
    cairo_save(cr);
    cairo_new_path(cr);
    switch (m.kind) {
        case MarkKind::point:
            if (m.frame.width() > 0) {
                cairo_arc(cr, m.frame.midX(), m.frame.midY(), m.frame.width() / 2, 0, 2 * M_PI);
                view::setSource(cr, styleOf(mark), m.frame, env);
                cairo_fill(cr);
            }
            break;
        case MarkKind::bar:
            if (m.frame.width() > 0 && m.frame.height() > 0) {
                cairo_rectangle(cr, m.frame.minX(), m.frame.minY(), m.frame.width(), m.frame.height());
                view::setSource(cr, styleOf(mark), m.frame, env);
                cairo_fill(cr);
            }
            break;
        case MarkKind::rule: {
            // Drawn from the top down, so a dash pattern starts at the plot's top.
            view::StrokeStyle stroke;
            stroke.lineWidth = kDefaultRuleWidth;
            const view::StrokeStyle style = mark.strokeStyle().value_or(stroke);
            cairo_move_to(cr, m.frame.minX(), m.frame.minY());
            cairo_line_to(cr, m.frame.minX(), m.frame.maxY());
            view::applyStrokeStyle(cr, style);
            view::setSource(cr, styleOf(mark), m.frame.insetBy(-style.lineWidth / 2, 0), env);
            cairo_stroke(cr);
            break;
        }
        case MarkKind::line:
        case MarkKind::area:
            break;
    }
    cairo_restore(cr);
}

}  // namespace platform::chart
