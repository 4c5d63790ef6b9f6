#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/pluviometer/ForecastPluviometerData.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page either pluviometer tile opens: ten day chips, the chosen day's largest hourly
// precipitation and its hourly bars in millimetres or inches, the choice between the standard
// and the Quenta drawing, and the row to the information page. Each time it comes on screen
// it reads the precipitation unit and builds the chart anew for the chosen day.
struct InstrumentsPluviometerDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsPluviometerDetailView";

    // How a skin change reaches the backend; the page's layout model unless a test gives one.
    SkinSection::Send sendSkin = {};

    struct State : ChartPageState<ForecastPluviometerData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<std::vector<ForecastPluviometerData>>& forecastPluviometerData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::millimetres};
        explicit State(const InstrumentsPluviometerDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The unit load's completion: the unit (an option that is no precipitation unit keeps the
    // one in effect) and the points of the chosen day.
    void loadHourlyData(State& state, const UnitRows& rows) const;
    // A chip chose another day.
    void updateSelectedDay(State& state, std::int64_t day) const;

    // The precipitation of each hour of a forecast day in the unit: none where the day, the
    // hour or its amount is missing, or the amount is below 0.
    static std::vector<std::optional<float>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                       std::int64_t day, std::int64_t unit);
    // "2.5 mm", "0.10 in"; "- mm" without a value.
    static std::string valueText(std::optional<double> value, std::int64_t unit);
    // The maximum row: the largest hour's amount, "-" without any, a blank while the chart is
    // dragged.
    static std::string forecastSummary(const std::vector<ForecastPluviometerData>& points, std::int64_t unit,
                                       bool chartDragActive);
    // The chart's y domain: 0 (or a negative lowest value) to the first of 5, 10 and 100 mm (0.5,
    // 1 and 10 in) that holds the day's maximum, else twice the maximum.
    static std::pair<double, double> yDomain(const std::vector<ForecastPluviometerData>& points,
                                             std::int64_t unit);

    platform::view::View rainChart(State& state) const;
    platform::view::View skinSection(State& state) const;
};
