// How a chart draws its axes and marks (ChartStorage's drawing).
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/chart/ChartStorage.h"
#include "platform/chart/CoverageMask.h"
#include "platform/chart/SeriesCurve.h"
#include "platform/view/Painting.h"
#include "platform/view/RasterCache.h"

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

namespace {

// Above this many device pixels a series is drawn straight, without keeping its pixels.
constexpr double kMaxRasterPixels = 8e6;

// The bounds of what a series covers: its polyline, an area down to its baseline.
view::Rect seriesBounds(const std::vector<view::Point>& points, bool area, double baseline) {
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
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

double seriesMargin(bool area, const view::StrokeStyle& stroke) {
    return area ? 1 : stroke.lineWidth * std::max(1.0, stroke.miterLimit) + 1;
}

}  // namespace

void ChartStorage::drawSeries(cairo_t* cr, const std::vector<std::size_t>& series, bool area,
                              const view::EnvironmentValues& env, double scale) {
    if (series.empty()) return;
    // The series takes its look from its first mark in x order.
    const Mark& first = *layout_.marks[series.front()].mark;
    view::StrokeStyle stroke;
    stroke.lineWidth = kDefaultLineWidth;
    stroke.lineCap = view::LineCap::round;
    stroke.lineJoin = view::LineJoin::round;
    if (!area) stroke = first.strokeStyle().value_or(stroke);
    const double baseline = layout_.y.position(0);

    // The usual line (round, solid) and every area: their coverage by hand, the style through
    // it, into pixels kept for the next draw.
    const bool roundLine = stroke.dash.empty() && stroke.lineCap == view::LineCap::round &&
                           stroke.lineJoin == view::LineJoin::round;
    // User space to the target's pixels, the surface's own scale included.
    const cairo_matrix_t m = view::RasterCache::deviceMatrix(cr);
    if ((area || roundLine) && m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
        const double wholeX = std::floor(m.x0), wholeY = std::floor(m.y0);
        SeriesSource source{layout_.vertices(series),
                            first.interpolation(),
                            area ? view::StrokeStyle{} : stroke,
                            styleOf(first),
                            area ? baseline : 0,
                            env.colorScheme,
                            env.foregroundStyle,
                            scale,
                            m.xx,
                            m.yy,
                            m.x0 - wholeX,
                            m.y0 - wholeY};
        SeriesRaster& kept = rasters_[area ? 1 : 0];
        if ((kept.pixels && kept.source == source) || rasterise(kept, std::move(source), area, scale, env)) {
            paintRaster(cr, kept, m, int(wholeX), int(wholeY));
            return;
        }
    }

    const auto points = seriesPolyline(layout_.vertices(series), first.interpolation(), 0.25 / scale);
    cairo_save(cr);
    cairo_new_path(cr);
    view::setSource(cr, styleOf(first), seriesBounds(points, area, baseline), env);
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

bool ChartStorage::rasterise(SeriesRaster& kept, SeriesSource source, bool area, double scale,
                             const view::EnvironmentValues& env) {
    kept.pixels.reset();
    const auto points = seriesPolyline(source.vertices, source.interpolation, 0.25 / scale);
    const view::Rect shape = seriesBounds(points, area, source.baseline);
    const view::Rect bounds =
        shape.insetBy(-seriesMargin(area, source.stroke), -seriesMargin(area, source.stroke));
    // The device pixels the series may touch, whole.
    const double left = std::floor(bounds.minX() * source.scaleX + source.fractionX);
    const double top = std::floor(bounds.minY() * source.scaleY + source.fractionY);
    const double right = std::ceil(bounds.maxX() * source.scaleX + source.fractionX);
    const double bottom = std::ceil(bounds.maxY() * source.scaleY + source.fractionY);
    if (!(right > left) || !(bottom > top) || (right - left) * (bottom - top) > kMaxRasterPixels)
        return false;
    const int width = int(right - left), height = int(bottom - top);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // The raster's pixels are the device's from (left, top) on.
    cairo_t* r = cairo_create(surface);
    cairo_matrix_t m;
    cairo_matrix_init(&m, source.scaleX, 0, 0, source.scaleY, source.fractionX - left,
                      source.fractionY - top);
    cairo_set_matrix(r, &m);
    view::setSource(r, source.style, shape, env);
    std::vector<std::array<int, 4>> covered;
    {
        CoverageMask mask(r, bounds, maskScratch_);
        if (mask.usable()) {
            if (area)
                mask.addArea(points, source.baseline);
            else
                mask.addLine(points, source.stroke.lineWidth);
            mask.paint(r);
            for (const auto& t : mask.tiles()) covered.push_back({t.x, t.y, t.width, t.height});
        }
    }
    cairo_destroy(r);
    cairo_surface_flush(surface);
    kept.pixels = std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
    kept.source = std::move(source);
    kept.left = int(left);
    kept.top = int(top);
    kept.covered = std::move(covered);
    ++layout_.seriesRasterised;
    return true;
}

void ChartStorage::paintRaster(cairo_t* cr, const SeriesRaster& kept, const cairo_matrix_t& device,
                               int wholeX, int wholeY) {
    if (kept.covered.empty()) return;
    // The raster's pixel (0, 0) on the target's pixel (left, top), painted where it covers.
    const int left = wholeX + kept.left, top = wholeY + kept.top;
    cairo_save(cr);
    cairo_new_path(cr);
    for (const auto& [x, y, width, height] : kept.covered)
        cairo_rectangle(cr, (left + x - device.x0) / device.xx, (top + y - device.y0) / device.yy,
                        width / device.xx, height / device.yy);
    cairo_clip(cr);
    view::RasterCache::paintAligned(cr, kept.pixels.get(), left, top, false);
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
