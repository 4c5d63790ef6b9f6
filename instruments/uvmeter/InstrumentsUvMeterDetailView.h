#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/uvmeter/ForecastUvMeterData.h"
#include "platform/view/Views.h"
#include "weather/ForecastDay.h"

// The page either UV meter tile opens: ten day chips, the chosen day's highest UV index and its
// hourly bars coloured by band, the choice between the standard and the Tessor drawing, and the
// row to the information page. The hours between today's sunrise and sunset take the
// forecast's index, the others 0. Each time it comes on screen it builds the chart anew for the
// chosen day.
struct InstrumentsUvMeterDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsUvMeterDetailView";

    std::string sunrise;  // "HH:mm", the place's today
    std::string sunset;
    // How a skin change reaches the backend; the page's layout model unless a test gives one.
    SkinSection::Send sendSkin = {};

    struct State : ChartPageState<ForecastUvMeterData> {
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<std::vector<ForecastUvMeterData>>& forecastUvMeterData = points;
        explicit State(const InstrumentsUvMeterDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The page comes on screen: the points of the chosen day.
    void loadHourlyData(State& state) const;
    // A chip chose another day.
    void updateHourlyData(State& state, std::int64_t day) const;

    // The hours from the sunrise's to the sunset's, both included; none when either time does
    // not read as "HH:mm" (then every hour keeps the forecast's index). A sunset hour before
    // the sunrise's leaves no hour of daylight.
    struct Daylight {
        int first = 0;
        int last = 23;
    };
    static std::optional<Daylight> daylight(const std::string& sunrise, const std::string& sunset);

    // The index of each hour of a forecast day: 0 outside daylight, else the forecast's (none
    // where the day or the hour has none, or a negative index).
    static std::vector<std::optional<std::int64_t>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                              std::int64_t day, const std::string& sunrise,
                                                              const std::string& sunset);
    // The header's text: the highest index among the hours with a value ("-" without any), a
    // blank while the chart is dragged.
    static std::string maximumText(const std::vector<ForecastUvMeterData>& points, bool chartDragActive);

    platform::view::View hourlyChart(State& state) const;
    platform::view::View skinSection(State& state) const;
};
