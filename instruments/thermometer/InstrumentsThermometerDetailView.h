#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/thermometer/ForecastThermometerData.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page the thermometer tile opens: ten day chips, the chosen day's highest and lowest
// hourly temperature, its hourly temperature chart in the user's unit, and the row to the
// information page. Each time it comes on screen it reads the unit again and builds the chart
// anew for the chosen day.
struct InstrumentsThermometerDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsThermometerDetailView";

    struct State : ChartPageState<ForecastThermometerData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<std::vector<ForecastThermometerData>>& forecastThermometerData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::celsius};
        explicit State(const InstrumentsThermometerDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The unit load's completion: the unit, then the points of the chosen day.
    void buildHourlyTemperatureData(State& state, const UnitRows& rows) const;
    // A chip chose another day.
    void applySelectedDay(State& state, std::int64_t newDay) const;

    // The range line's text: the highest and lowest value of the points that have one, a
    // blank while the chart is dragged.
    static std::string temperatureRangeText(const std::vector<ForecastThermometerData>& points,
                                            std::int64_t unit, bool chartDragActive);
    // The chart's y domain: 2 above the highest value; the unit's floor, or 2 below the lowest
    // value when that lies under it.
    static std::pair<double, double> yDomain(const std::vector<ForecastThermometerData>& points,
                                             std::int64_t unit);
    // Blue up to the unit's bound (4 °C, 39 °F, 277 K), red above it.
    static platform::view::Color temperaturePointColor(std::int64_t value, std::int64_t unit);

    platform::view::View hourlyTemperatureChart(State& state) const;
};
