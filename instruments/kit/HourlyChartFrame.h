#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/kit/HourlyChart.h"
#include "platform/chart/Charts.h"
#include "platform/view/Views.h"

// The look every instrument's hourly chart shares around its own marks: the dashed selection
// rule with its box, the orange current-hour rule with its caption, the drag surface over the
// chart, the y domain, the 250-point height and the rise when the chart comes on screen.
namespace hourly_chart {

// The box of a selected hour: its time ("HH:mm", caption, bold) over its value (title 3,
// bold), black, on the chart annotation background.
platform::view::View selectionBox(std::string time, std::string value);
// A point's place on the time axis: its hour, as an hour band.
platform::chart::PlottableValue hourValue(platform::core::Date hour);
// "HH:mm" of a point's hour.
std::string timeText(platform::core::Date hour);
// The caption of the current-hour rule: caption, bold, orange.
platform::view::View currentHourCaption(std::string text);

platform::chart::Mark selectionRule(platform::core::Date hour, double plotWidth, std::size_t count,
                                    platform::chart::AnnotationPosition side, platform::view::View box);
platform::chart::Mark currentHourRule(platform::core::Date at, std::function<platform::view::View()> caption);

// What an instrument gives its chart.
template <HourlyChartPoint Point>
struct Look {
    // The instrument's marks for a point that has a value.
    std::function<platform::chart::ChartContent(const Point&)> marks;
    // The second line of the selection box ("12°C"; "-°C" for an hour without a value).
    std::function<std::string(const Point&)> selectionValue;
    // In place of the box, when given: the instrument's own view of the selected hour.
    std::function<platform::view::View(const Point&)> selectionContent;
    // The caption of the current-hour rule.
    std::function<std::string()> currentHourText;
    // The points before which the box stands to the right of the rule, after which to its left.
    std::size_t firstThreshold = 3;
    std::size_t secondThreshold = 20;
    double lower = 0;
    double upper = 100;
    // The surface over the chart that takes the drags, when the page builds its own; else
    // `dragSurface` of the page's model.
    std::function<platform::view::View(const platform::chart::ChartProxy&)> overlay;
};

// What the chart shows, read from the page's state when the page renders.
template <HourlyChartPoint Point>
struct Shown {
    std::vector<Point> points;
    std::optional<Point> currentActiveItem;
    double plotWidth = 0;
    bool todayForecastActive = true;
};

// The drag surface: a clear rectangle over the whole chart whose drags (from 10 points on, in
// its own coordinates) tell `changed` the finger's x at each step and `ended` when it lifts.
platform::view::View dragSurface(std::function<void(double x)> changed, std::function<void()> ended);

// The drag surface of a page's model: each step selects the hour under the finger.
template <HourlyChartPoint Point>
platform::view::View dragSurface(const HourlyChartModel<Point>& model,
                                 const platform::chart::ChartProxy& proxy) {
    auto adapter = std::make_shared<ChartProxyAdapter>(proxy);
    return dragSurface([model, adapter](double x) { selectHourAtLocation(model, *adapter, x); },
                       [model] { endChartDrag(model); });
}

// The chart: each point's marks (an hour without a value only keeps the day's time axis),
// the selection rule on the selected point, the current-hour rule while it is shown.
template <HourlyChartPoint Point>
platform::view::View chart(const HourlyChartModel<Point>& model, const Shown<Point>& shown,
                           platform::core::Date now, double utc_offset, const Look<Point>& look) {
    using namespace platform::chart;
    using platform::view::View;
    std::vector<platform::core::Date> hours;
    hours.reserve(shown.points.size());
    for (const Point& p : shown.points) hours.push_back(p.hour);
    const std::size_t count = shown.points.size();
    const platform::core::Date ruleAt = currentHourDate(now, utc_offset);
    const auto caption = look.currentHourText;

    auto content = [&](const Point& p) {
        ChartContent marks;
        if (p.value) {
            marks = look.marks(p);
        } else {
            marks.add(PointMark(hourValue(p.hour), PlottableValue::value("", look.lower)).symbolSize(0));
        }
        if (shown.currentActiveItem && shown.currentActiveItem->id == p.id) {
            const auto side = selectionSide(hours, p.hour, look.firstThreshold, look.secondThreshold);
            marks.add(selectionRule(shown.currentActiveItem->hour, shown.plotWidth, count, side,
                                    look.selectionContent
                                        ? look.selectionContent(*shown.currentActiveItem)
                                        : selectionBox(timeText(shown.currentActiveItem->hour),
                                                       look.selectionValue(*shown.currentActiveItem))));
        }
        if (shown.todayForecastActive)
            marks.add(currentHourRule(ruleAt, [caption] { return currentHourCaption(caption()); }));
        return marks;
    };
    return View(Chart(shown.points, content)
                    .chartYScale(look.lower, look.upper)
                    .chartOverlay([model, overlay = look.overlay](const ChartProxy& proxy) {
                        return overlay ? overlay(proxy) : dragSurface(model, proxy);
                    }))
        .frame(std::nullopt, kHeight)
        .onAppear([points = model.points] { reveal(points); });
}

}  // namespace hourly_chart
