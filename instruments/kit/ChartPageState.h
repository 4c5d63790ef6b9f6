#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/HourlyChartFrame.h"
#include "platform/view/Component.h"
#include "ui/CalendarChart.h"

// The view state of an instrument's detail page with an hourly chart: the day chips' calendar,
// the chosen day, the tile's flag and the chart's own states. A page's `State` derives from it
// and names the points after what they are:
//
//     struct State : ChartPageState<ForecastHumidityData> {
//         platform::view::State<std::vector<ForecastHumidityData>>& forecastHumidityData = points;
//         explicit State(const InstrumentsHygrometerDetailView& page) : ChartPageState(page.isWeatherLoaded)
//         {}
//     };
template <HourlyChartPoint Point>
struct ChartPageState : platform::view::ViewState {
    CalendarChart calendarChart;
    platform::view::State<std::int64_t> selectedDay{this, 0};
    platform::view::State<bool> isWeatherLoaded;
    // The 24 points of the chosen day, index h standing for hour h.
    platform::view::State<std::vector<Point>> points{this, {}};
    // The point under the finger.
    platform::view::State<std::optional<Point>> currentActiveItem{this, std::nullopt};
    platform::view::State<double> plotWidth{this, 0};
    platform::view::State<bool> chartDragActive{this, false};
    // The current-hour rule shows (the first day, no drag).
    platform::view::State<bool> todayForecastActive{this, true};

    explicit ChartPageState(bool weatherLoaded) : isWeatherLoaded(this, weatherLoaded) {}

    // The fields the chart reads and writes, as bindings.
    HourlyChartModel<Point> chartModel() const {
        return {points.binding(),          currentActiveItem.binding(),   plotWidth.binding(),
                chartDragActive.binding(), todayForecastActive.binding(), selectedDay.binding()};
    }
    // What the chart shows at this render.
    hourly_chart::Shown<Point> shown() const {
        return {*points, *currentActiveItem, *plotWidth, *todayForecastActive};
    }
};
