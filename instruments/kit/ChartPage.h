#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DayStrip.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/HourlyChartFrame.h"
#include "platform/core/Date.h"
#include "platform/view/Views.h"

// An instrument's detail page with an hourly chart, over its `ChartPageState`: the forecast
// block (the ten day chips, the day's summary, the chart), the page with its appearance and its
// day change, and the points of a day. A page gives only what is its own: the values of a day,
// the summary line, the marks and the texts of its chart.
namespace chart_page {

// The forecast section's content: the chips for `page`'s forecast days, `summary` and `chart`.
template <HourlyChartPoint Point>
platform::view::View forecastBlock(const detail_page::Inputs& page, ChartPageState<Point>& state,
                                   std::string summary, platform::view::View chart) {
    return detail_page::forecastBlock(day_strip::strip(page.forecast_days, *state.selectedDay,
                                                       state.selectedDay.binding(), state.calendarChart),
                                      std::move(summary), std::move(chart));
}

// The page made with `inputs`: `sections` in the detail page's list, `appeared` each time it
// comes on screen, `dayChanged` when a chip chooses another day. `also` names what else the page
// builds its points from (the day's sunrise and sunset). A page stays open while the dashboard
// behind it reloads, and is given its new inputs when they come: when they differ from the last
// render's, `appeared` builds its points again and they rise, as a chip's day does, so a page
// opened while its forecast was on the way draws it once it has come.
template <HourlyChartPoint Point, std::equality_comparable... Also>
platform::view::View page(const detail_page::Inputs& inputs, ChartPageState<Point>& state,
                          std::vector<platform::view::View> sections, std::function<void()> appeared,
                          std::function<void(std::int64_t day)> dayChanged, const Also&... also) {
    auto rebuilt = appeared;
    return detail_page::page(std::move(sections), std::move(appeared))
        .onChange(*state.selectedDay,
                  [dayChanged = std::move(dayChanged)](const std::int64_t& day) { dayChanged(day); })
        .onChange(std::tuple<detail_page::Inputs, Also...>(inputs, also...),
                  [rebuilt = std::move(rebuilt),
                   points = state.points.binding()](const std::tuple<detail_page::Inputs, Also...>&) {
                      // The chart stays on screen: its appearance does not come again to rise
                      // the new points.
                      rebuilt();
                      hourly_chart::reveal(points);
                  });
}

// The page comes on screen: the points anew for the place's present day with the chosen day's
// values, the current-hour rule on the first day only.
template <HourlyChartPoint Point, typename V>
void rebuild(ChartPageState<Point>& state, double utc_offset, const std::vector<std::optional<V>>& values) {
    hourly_chart::rebuild(state.chartModel(), platform::core::Date::now(), utc_offset, values);
}

// A chip chose `day`: its values into the same points, the rule on the first day only, the rise.
template <HourlyChartPoint Point, typename V>
void showDay(ChartPageState<Point>& state, std::int64_t day, const std::vector<std::optional<V>>& values) {
    hourly_chart::showDay(state.chartModel(), day, values);
}

// The page whose appearance and day change need nothing but `values(day)`, the values of a
// forecast day (hour h at index h).
template <HourlyChartPoint Point, std::invocable<std::int64_t> Values>
platform::view::View page(const detail_page::Inputs& inputs, ChartPageState<Point>& state,
                          std::vector<platform::view::View> sections, Values values) {
    const double utc_offset = inputs.utc_offset;
    return page(
        inputs, state, std::move(sections),
        [&state, utc_offset, values] { rebuild(state, utc_offset, values(*state.selectedDay)); },
        [&state, values](std::int64_t day) { showDay(state, day, values(day)); });
}

// The chart of the page's points with the instrument's `look`, its current-hour rule at `now`.
template <HourlyChartPoint Point>
platform::view::View chart(ChartPageState<Point>& state, platform::core::Date now, double utc_offset,
                           const hourly_chart::Look<Point>& look) {
    return hourly_chart::chart(state.chartModel(), state.shown(), now, utc_offset, look);
}

}  // namespace chart_page
