#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/ChartContent.h"
#include "platform/chart/ChartDescription.h"
#include "platform/chart/ChartProxy.h"
#include "platform/view/View.h"

namespace platform::chart {

// A chart: a view that plots the marks its content emits for each element of its data (or the
// marks of a `ChartContent`, which may hold a `ForEach` and marks drawn once).
//
//     Chart(points, [&](const Point& p) -> ChartContent {
//         return {LineMark(PlottableValue::value("Hour", p.hour, core::CalendarUnit::hour),
//                          PlottableValue::value("Temperature", p.animate ? p.value : 0))
//                     .interpolationMethod(InterpolationMethod::catmullRom)};
//     })
//         .chartYScale(0, 100)
//         .chartOverlay([](const ChartProxy& proxy) { return dragSurface(proxy); })
//         .frame(std::nullopt, 250)
//
// Each element is identified like a `ForEach` row (its `id`: a UUID or what `.id(...)` takes),
// so a mark keeps its animation while its element stays. Marks draw by kind in the order the
// content first emits each kind, and within a kind in data order; the line marks make one
// line and the area marks one area. The chart takes the space it is offered. The chart's
// own modifiers come before the view modifiers (`.frame`, `.onAppear`...). See README.md.
class Chart : public view::View {
  public:
    template <typename Range, typename Content>
    requires detail::MarksOf<Content, typename Range::value_type> Chart(const Range& data, Content content)
        : Chart(ForEach(data, std::move(content))) {}
    Chart(ChartContent content);  // NOLINT: marks without data, or a ForEach beside them

    // The y scale's domain, the closed range lower...upper (Int or floating point), linear.
    // Without it the domain covers the marks and 0, widened to round numbers.
    Chart chartYScale(double lower, double upper) const;
    // A view over the whole chart, given the proxy that turns positions into values; placed in
    // the chart's frame with `alignment`, in front of the marks and annotations.
    Chart chartOverlay(view::Alignment alignment, std::function<view::View(const ChartProxy&)> content) const;
    Chart chartOverlay(std::function<view::View(const ChartProxy&)> content) const {
        return chartOverlay(view::alignment::center, std::move(content));
    }

  private:
    explicit Chart(std::shared_ptr<const detail::ChartDescription> description);

    std::shared_ptr<const detail::ChartDescription> description_;
};

}  // namespace platform::chart
