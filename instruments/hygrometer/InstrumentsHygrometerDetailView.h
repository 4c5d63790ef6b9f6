#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "instruments/hygrometer/ForecastHumidityData.h"
#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/SkinSection.h"
#include "platform/view/Views.h"
#include "weather/ForecastDay.h"

// The page either hygrometer tile opens: ten day chips, the chosen day's average humidity and
// its hourly humidity chart, the choice between the standard and the Odrin drawing, and the
// row to the information page. Each time it comes on screen it builds the chart anew for the
// chosen day.
struct InstrumentsHygrometerDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsHygrometerDetailView";

    // How a skin change reaches the backend; the page's layout model unless a test gives one.
    SkinSection::Send sendSkin = {};

    struct State : ChartPageState<ForecastHumidityData> {
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<std::vector<ForecastHumidityData>>& forecastHumidityData = points;
        explicit State(const InstrumentsHygrometerDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The page comes on screen: the points of the chosen day.
    void buildTodayPoints(State& state) const;
    // A chip chose another day.
    void loadDayValues(State& state, std::int64_t day) const;

    // The humidity of each hour of a forecast day (none where the day or the hour has none).
    static std::vector<std::optional<std::int64_t>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                              std::int64_t day);
    // The average row's text: the mean of the hours that have a value, "-" without any, a
    // blank while the chart is dragged.
    static std::string averageText(const std::vector<ForecastHumidityData>& points, bool chartDragActive);

    platform::view::View humidityChart(State& state) const;
    platform::view::View skinSection(State& state) const;
};
