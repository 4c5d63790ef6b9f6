#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/barometer/ForecastPressureData.h"
#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "location/AltimatorManager.h"
#include "platform/core/MainQueue.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page the barometer tile opens: ten day chips, the chosen day's highest and lowest
// forecast pressure and its hourly chart in the user's unit, the pressure the device's own
// barometer measures with an Update button, and the row to the information page. The device's
// barometer runs while the page is on the navigation stack; while motion access is missing the
// page asks for it and looks again every second until it is granted or the page goes.
struct InstrumentsBarometerDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsBarometerDetailView";
    static constexpr double kPollInterval = 1.0;

    struct State : ChartPageState<ForecastPressureData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        // Made with the page when it is pushed: the device's barometer runs from then on.
        platform::view::StateObject<AltimatorManager> altimatorManager{this};
        const bool availabe;  // the device has a barometer (the page's field, spelt so from the start)
        platform::view::State<std::optional<double>> devicePressure{this,
                                                                    std::nullopt};  // in the page's unit
        platform::view::State<std::string> unitDevicePressure{this, ""};
        platform::view::State<std::vector<ForecastPressureData>>& forecastPressureData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::millibar};
        platform::view::State<bool> internalBarometerActive{this, false};  // motion access is granted
        std::unique_ptr<platform::core::Timer> permissionPoll;             // at most one
        explicit State(const InstrumentsBarometerDetailView& page);
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Each appearance: the motion access and the poll while it is missing, then `loadForecast`.
    void onAppearSetup(State& state, platform::view::WeakState<State> weak) const;
    // The text size, then the unit load with `applyPressureUnit`; again when the page's inputs
    // change.
    void loadForecast(State& state) const;
    static void onDisappear(State& state);
    // One tick of the poll: once access is granted it stops and the reading shows.
    static void pollMotionPermission(State& state);
    // The unit load's completion: the unit, the points of the chosen day and the device reading.
    void applyPressureUnit(State& state, const UnitRows& rows) const;
    // A chip chose another day.
    void updateForecastForDay(State& state, std::int64_t day) const;
    // The sensor's latest pressure in the page's unit; none before its first sample.
    static void updateDevicePressure(State& state);
    static void updateDevicePressure(State& state, double hectopascal);

    // The extremes row's text: the highest and lowest value of the hours that have one, a
    // blank while the chart is dragged.
    static std::string forecastExtremesText(const std::vector<ForecastPressureData>& points,
                                            std::int64_t unit, bool chartDragActive);
    // The chart's y domain: the lowest and the highest value widened by the unit's margin.
    static std::pair<double, double> yDomain(const std::vector<ForecastPressureData>& points,
                                             std::int64_t unit);
    // "988 mBar", "29.16 inHg"; "- mBar" before the sensor's first sample.
    static std::string devicePressureText(const std::optional<double>& devicePressure, std::int64_t unit);

    platform::view::View pressureChart(State& state) const;
    platform::view::View devicePressureSection(State& state) const;
};
