#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "instruments/kit/HourlyChartProxy.h"
#include "platform/chart/Mark.h"
#include "platform/core/Date.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UUID.h"
#include "platform/view/Component.h"
#include "platform/view/Transaction.h"

// The behaviour every instrument's hourly chart shares, over the page's own chart points: a
// point record with an `id` (UUID), an `hour` (date), an optional `value` and an `animate`
// flag (drawn at 0 until the reveal reaches it).
//
// - The chart's dates are the place's wall clock written on the device's calendar: the date
//   the device's calendar reads as 14:50 on the 10th stands for 14:50 on the 10th at the place,
//   whatever the device's zone, so the time axis, its hour bands and the "HH:mm" texts (all of
//   the device's calendar) read the place's hours. The place's wall clock is UTC plus its
//   offset, as its clock card shows it. A wall-clock time that the device's summer time skips
//   moves on to the next one that exists.
// - The points are the 24 hours 0:00 ... 23:00 of the place's present day, built anew each
//   time the page comes on screen with the values of the chosen day; another day replaces only
//   the values. An hour without a value is no point on the chart.
// - When the chart comes on screen every point rises from 0 to its value: one main-queue task
//   per point, each in a 0.5-second ease-out transaction; a task whose point is gone writes
//   nothing.
// - A drag over the chart selects the first point of the hour under the finger and hides the
//   current-hour rule; when it ends the selection goes and the rule comes back on the first
//   day only.
// - The current-hour rule stands at the place's present time, with the value of the place's
//   present hour.
template <typename Point>
concept HourlyChartPoint = requires(Point p) {
    { p.id } -> std::convertible_to<platform::core::UUID>;
    { p.hour } -> std::convertible_to<platform::core::Date>;
    p.value.has_value();
    { p.animate } -> std::convertible_to<bool>;
};

// The page's fields the chart reads and writes, as bindings to the page's view state.
template <HourlyChartPoint Point>
struct HourlyChartModel {
    platform::view::Binding<std::vector<Point>> points;
    platform::view::Binding<std::optional<Point>> currentActiveItem;
    platform::view::Binding<double> plotWidth;
    platform::view::Binding<bool> chartDragActive;
    platform::view::Binding<bool> todayForecastActive;
    platform::view::Binding<std::int64_t> selectedDay;
};

namespace hourly_chart {

inline constexpr int kHours = 24;
inline constexpr double kHeight = 250;
inline constexpr double kRiseSeconds = 0.5;

// The hours of the points: 0:00 ... 23:00 of the place's day at `now` (its wall clock,
// `clock_time::placeTime`), on the device's calendar.
std::vector<platform::core::Date> pointHours(platform::core::Date now, double utc_offset);
// Where the current-hour rule stands: the place's wall clock at `now`, on the device's calendar.
platform::core::Date currentHourDate(platform::core::Date now, double utc_offset);
// The place's hour of day at `now`, 0 to 23: the index of the current hour's point.
std::int64_t placeHour(platform::core::Date now, double utc_offset);
// The hour of day of a chart date on the device's calendar (a point's hour at the place).
std::int64_t hourOf(platform::core::Date date);

// The side of the selection box: to the right of the rule before the point at `first`, to
// the left after the point at `second`, above it otherwise (and wherever a threshold point
// does not exist).
platform::chart::AnnotationPosition selectionSide(const std::vector<platform::core::Date>& hours,
                                                  platform::core::Date selected, std::size_t first,
                                                  std::size_t second);

// New points for the hours of the present day with `values` (hour h takes values[h]; an hour
// past the end has none), all unrevealed, each with a new id.
template <HourlyChartPoint Point, typename V>
std::vector<Point> buildPoints(platform::core::Date now, double utc_offset,
                               const std::vector<std::optional<V>>& values) {
    std::vector<Point> points;
    const auto hours = pointHours(now, utc_offset);
    points.reserve(hours.size());
    for (std::size_t h = 0; h < hours.size(); ++h) {
        Point p{};
        p.id = platform::core::UUID();
        p.hour = hours[h];
        if (h < values.size() && values[h]) p.value = *values[h];
        p.animate = false;
        points.push_back(std::move(p));
    }
    return points;
}

// Replaces the values of the points that exist, hour h by values[h] (none past its end); ids,
// hours and reveal flags stay.
template <HourlyChartPoint Point, typename V>
void applyValues(std::vector<Point>& points, const std::vector<std::optional<V>>& values) {
    for (std::size_t h = 0; h < points.size(); ++h) {
        if (h < values.size() && values[h])
            points[h].value = *values[h];
        else
            points[h].value.reset();
    }
}

// One step of the rise: the point at `index` to its value in a 0.5-second ease-out
// transaction; nothing when the point is gone or has risen.
template <HourlyChartPoint Point>
void revealPoint(platform::view::Binding<std::vector<Point>> points, std::size_t index) {
    auto current = points.get();
    if (index >= current.size() || current[index].animate) return;
    current[index].animate = true;
    platform::view::withAnimation(platform::view::Animation::easeOut(kRiseSeconds),
                                  [&] { points.set(std::move(current)); });
}

// The rise: one task per point that exists now, due at once on the main queue, in index order.
template <HourlyChartPoint Point>
void reveal(platform::view::Binding<std::vector<Point>> points) {
    const std::size_t count = points.get().size();
    for (std::size_t k = 0; k < count; ++k)
        platform::core::mainAsync([points, k] { revealPoint(points, k); });
}

// The page comes on screen: the points anew with the chosen day's values, the current-hour
// rule on the first day only.
template <HourlyChartPoint Point, typename V>
void rebuild(const HourlyChartModel<Point>& model, platform::core::Date now, double utc_offset,
             const std::vector<std::optional<V>>& values) {
    model.points = buildPoints<Point>(now, utc_offset, values);
    model.todayForecastActive = model.selectedDay.get() == 0;
}

// Another day is chosen: its values into the same points, the rule on the first day only, the
// rise again.
template <HourlyChartPoint Point, typename V>
void showDay(const HourlyChartModel<Point>& model, std::int64_t day,
             const std::vector<std::optional<V>>& values) {
    model.todayForecastActive = day == 0;
    auto points = model.points.get();
    applyValues(points, values);
    model.points = std::move(points);
    reveal(model.points);
}

// A step of the drag at `x` in the chart's coordinates.
template <HourlyChartPoint Point>
void selectHourAtLocation(const HourlyChartModel<Point>& model, const HourlyChartProxy& proxy, double x) {
    model.chartDragActive = true;
    model.todayForecastActive = false;
    const auto date = proxy.value(x);
    if (!date) return;
    const std::int64_t hour = hourOf(*date);
    for (const Point& p : model.points.get()) {
        if (hourOf(p.hour) != hour) continue;
        model.currentActiveItem = p;
        model.plotWidth = proxy.plotWidth();
        return;
    }
}

template <HourlyChartPoint Point>
void endChartDrag(const HourlyChartModel<Point>& model) {
    model.chartDragActive = false;
    model.todayForecastActive = model.selectedDay.get() == 0;
    model.currentActiveItem = std::nullopt;
}

// The value of the point at `index`, none past the end.
template <HourlyChartPoint Point>
auto valueAt(const std::vector<Point>& points, std::size_t index) -> decltype(points[0].value) {
    if (index >= points.size()) return std::nullopt;
    return points[index].value;
}

// The value of the point of the place's present hour, none when it has none.
template <HourlyChartPoint Point>
auto currentHourValue(const std::vector<Point>& points, platform::core::Date now, double utc_offset)
    -> decltype(points[0].value) {
    return valueAt(points, std::size_t(placeHour(now, utc_offset)));
}

// The highest and the lowest value among the points that have one; none when none has.
template <HourlyChartPoint Point>
auto extremes(const std::vector<Point>& points) -> std::optional<
    std::pair<typename decltype(Point::value)::value_type, typename decltype(Point::value)::value_type>> {
    using V = typename decltype(Point::value)::value_type;
    std::optional<std::pair<V, V>> result;
    for (const Point& p : points) {
        if (!p.value) continue;
        if (!result)
            result = std::pair<V, V>{*p.value, *p.value};
        else
            result = std::pair<V, V>{std::max(result->first, *p.value), std::min(result->second, *p.value)};
    }
    return result;
}

}  // namespace hourly_chart
