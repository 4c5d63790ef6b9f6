#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/visibility/ForecastVisibilityData.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page the visibility tile opens: ten day chips, the chosen day's highest and lowest
// visibility, its hourly visibility chart in kilometres or miles, and the row to the
// information page. Each time it comes on screen it reads the distance unit again and builds
// the chart anew for the chosen day. An hour the forecast does not give counts as 0.
struct InstrumentsVisibilityDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsVisibilityDetailView";

    struct State : ChartPageState<ForecastVisibilityData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::vector<ForecastVisibilityData>>& forecastVisibilityData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::kilometres};
        explicit State(const InstrumentsVisibilityDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The distance load's completion: the unit, then the points of the chosen day.
    void buildHourlyData(State& state, const UnitRows& rows) const;
    // A chip chose another day.
    void updateHourlyData(State& state, std::int64_t day) const;

    // The 24 values of forecast day `day` in the unit: 0 for an hour (or a day) the forecast
    // does not give.
    static std::vector<std::optional<double>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                        std::int64_t day, std::int64_t unit);
    // The summary line: the day's highest and lowest value with the unit, a blank while the
    // chart is dragged.
    static std::string forecastSummary(const std::vector<ForecastVisibilityData>& points, std::int64_t unit,
                                       bool chartDragActive);
    // The chart's y domain: from 0 (2 below the lowest value should one be negative) to 2
    // above the highest.
    static std::pair<double, double> yDomain(const std::vector<ForecastVisibilityData>& points);
    // "13 km", "7.8 mi".
    static std::string valueText(double value, std::int64_t unit);

    platform::view::View hourlyChart(State& state) const;
};
