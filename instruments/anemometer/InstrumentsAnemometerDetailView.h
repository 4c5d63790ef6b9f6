#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "instruments/anemometer/ForecastAnemometerData.h"
#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/HourlyChartProxy.h"
#include "instruments/kit/SkinSection.h"
#include "platform/chart/ChartProxy.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page either anemometer tile opens: ten day chips, the chosen day's highest and lowest
// wind speed and its hourly wind chart in the user's unit, the choice between the standard
// and the Brisal drawing, and the row to the information page. Each time it comes on screen
// it reads the wind unit and builds the chart anew for the chosen day.
struct InstrumentsAnemometerDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsAnemometerDetailView";

    // How a skin change reaches the backend; the page's layout model unless a test gives one.
    SkinSection::Send sendSkin = {};

    struct State : ChartPageState<ForecastAnemometerData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<std::vector<ForecastAnemometerData>>& forecastAnemometerData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::kmh};
        explicit State(const InstrumentsAnemometerDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The page comes on screen: the unit load with `buildForecastAnemometerData`.
    void loadHourlyData(State& state) const;
    // The unit load's completion: the unit (an option that is no wind unit keeps the one in
    // effect) and the points of the chosen day.
    void buildForecastAnemometerData(State& state, const UnitRows& rows) const;
    // A chip chose another day.
    void loadDayValues(State& state, std::int64_t day) const;

    // The drag over the chart: the surface, a step at `x` (the first point of the hour under
    // the finger, the current-hour rule hidden) and its end (no selection, the rule back on
    // the first day only).
    static platform::view::View chartSelectionOverlay(State& state, const platform::chart::ChartProxy& proxy);
    static void selectChartPoint(State& state, const HourlyChartProxy& proxy, double x);
    static void endChartSelection(State& state);
    // The rise: every point from 0 to its value, one main-queue step per point.
    static void animateChart(State& state);
    static void revealChartPoint(State& state, std::size_t index);

    // The summary row: the highest and lowest speed of the hours that have one, "-" without
    // any, a blank while the chart is dragged.
    static std::string forecastSummary(const std::vector<ForecastAnemometerData>& points, std::int64_t unit,
                                       bool chartDragActive);
    // The chart's y domain: 0 (or the lowest value less 2 below 0) to the highest value plus
    // 2; the Beaufort classes 0 to 17.
    static std::pair<double, double> yDomain(const std::vector<ForecastAnemometerData>& points,
                                             std::int64_t unit);

    platform::view::View windChart(State& state) const;
    platform::view::View skinSection(State& state) const;
};
