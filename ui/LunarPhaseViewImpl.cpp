#include "ui/LunarPhaseViewImpl.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"

namespace view = platform::view;

namespace {

// Adds to the path two horizontal segments at R - y and R + y, from x0 to x1 along the row.
void addRows(cairo_t* cr, double originX, double originY, double R, double y, double x0, double x1) {
    cairo_move_to(cr, originX + R + x0, originY + R + y);
    cairo_line_to(cr, originX + R + x1, originY + R + y);
    cairo_move_to(cr, originX + R + x0, originY + R - y);
    cairo_line_to(cr, originX + R + x1, originY + R - y);
}

void strokeIn(cairo_t* cr, double gray, double width) {
    cairo_set_source_rgb(cr, gray, gray, gray);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void LunarPhaseViewImpl::paint(cairo_t* cr, const view::Rect& frame, double phase) {
    const double width = frame.width();
    // A width that is not a finite number (or would give an absurd disc) draws nothing.
    if (!std::isfinite(width) || width < 0 || width > 1e6) return;
    const std::int64_t R = static_cast<std::int64_t>(width / 2);
    constexpr double darkGray = 1.0 / 3.0;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The lit rows, then the unlit ones over them, each kind as one path: the rows' strokes
    // overlap, and stroked one by one their smoothed edges would add up to a lighter grey above
    // the middle than below it wherever the disc sits off the pixel grid.
    auto chord = [R](std::int64_t y) { return std::sqrt(static_cast<double>(R * R - y * y)); };
    cairo_new_path(cr);
    for (std::int64_t y = 0; y <= R; ++y)
        addRows(cr, frame.minX(), frame.minY(), double(R), double(y), -chord(y), chord(y));
    strokeIn(cr, 1.0, 1);
    cairo_new_path(cr);
    for (std::int64_t y = 0; y <= R; ++y) {
        const double x = chord(y);
        const double a = phase < 0.5 ? -x : x;
        const double b = phase < 0.5 ? x * (1 - 4 * phase) : x * (3 - 4 * phase);
        addRows(cr, frame.minX(), frame.minY(), double(R), double(y), a, b);
    }
    strokeIn(cr, darkGray, 2);
    cairo_restore(cr);
}

view::Size LunarPhaseViewImpl::sizeThatFits(view::Node&, const view::ProposedSize& proposal) const {
    return proposal.replacingUnspecified({10, 10});
}

void LunarPhaseViewImpl::draw(const view::Node& node, view::DrawContext& context) const {
    if (!view::intersectsClip(context.cr, node.frame(), 2)) return;
    paint(context.cr, node.frame(), date_);
}
