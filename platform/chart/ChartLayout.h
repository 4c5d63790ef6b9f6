#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/chart/LinearScale.h"
#include "platform/chart/Mark.h"
#include "platform/view/Geometry.h"

namespace platform::view {
class Node;
}

namespace platform::chart {

// One mark as the chart last laid it out, in the root's coordinates, with the values shown at
// that frame (an animation under way moves them).
struct LaidOutMark {
    MarkKind kind = MarkKind::point;
    // The data element's identity ("c" for a mark of no element), then the mark's kind and its
    // count among the element's marks of that kind ("n7/rule1": element 7's second rule).
    std::string key;
    std::size_t element = 0;     // index of the data element that emitted it
    const Mark* mark = nullptr;  // valid until the chart is rendered again
    PlottableValue::Span x;      // the x values shown (a band for a binned date)
    double y = 0;                // the y value shown (0 for a rule)
    // Where the mark stands, its offset applied: a point's or vertex's centre, a bar's top
    // centre, a rule's top end.
    view::Point position;
    // What it covers: a point's symbol, a bar, a rule's line (no width); a vertex's point.
    view::Rect frame;
    // The frames its annotations were given, in order.
    std::vector<view::Rect> annotationFrames;
};

// A tick of a default axis: its value, where its grid line runs and its label.
struct AxisTick {
    double value = 0;     // a number, or a date in seconds since 1970
    double position = 0;  // x of a date tick, y of a number tick
    std::string label;    // empty when the label is left out (no room at the chart's end)
    view::Rect labelFrame;
};

// A chart's latest layout: what the tests read and what the chart draws.
struct ChartLayout {
    view::Rect frame;
    view::Rect plotFrame;
    std::optional<LinearScale> x;  // seconds since 1970 to x; none without marks
    LinearScale y;                 // values to y
    std::vector<AxisTick> xTicks;
    std::vector<AxisTick> yTicks;
    // The marks that draw, in the order they draw; identical marks at the same place appear once.
    std::vector<LaidOutMark> marks;
    // The line's and the area's vertices, as indices into `marks`, in x order.
    std::vector<std::size_t> lineSeries;
    std::vector<std::size_t> areaSeries;
    // How many times a line or an area has been rasterised: a draw whose series have the
    // vertices, look and device scale of the last one paints their kept pixels instead.
    std::size_t seriesRasterised = 0;

    std::vector<view::Point> vertices(const std::vector<std::size_t>& series) const;
    const LaidOutMark* find(const std::string& key) const;
    std::vector<const LaidOutMark*> ofKind(MarkKind kind) const;
};

// The latest layout of a chart's node (`scene.find("Chart")`), or null for another node.
const ChartLayout* layoutOf(const view::Node& chartNode);

}  // namespace platform::chart
