#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instruments/kit/ChartPageState.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChart.h"
#include "instruments/sky/ForecastSkyData.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The page the sky tile opens: ten day chips, the chosen day's highest and lowest hourly
// temperature in the user's unit, its hours drawn as condition icons at their temperatures
// (every other hour's icon, so that they do not crowd), and the row to the information page.
// Each time it comes on screen it builds the chart anew for the chosen day; another chip brings
// that day's temperatures, icons and conditions together.
struct InstrumentsSkyDetailView : detail_page::Inputs {
    static constexpr const char* kComment = "InstrumentsSkyDetailView";

    std::string is_day;
    std::string sunrise;  // "HH:mm", the place's today
    std::string sunset;

    struct State : ChartPageState<ForecastSkyData> {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::vector<ForecastSkyData>>& forecastSkyData = points;
        platform::view::State<std::int64_t> unit{this, UnitOption::celsius};
        explicit State(const InstrumentsSkyDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The page comes on screen: the unit, then the records of the chosen day.
    void pageAppeared(State& state) const;
    // A chip chose another day.
    void dayChanged(State& state, std::int64_t day) const;

    // The unit of a temperature load's rows; `current` when the rows name no temperature unit.
    static std::int64_t unitOf(const UnitRows& rows, std::int64_t current);
    // A temperature in °C in the unit, cut toward zero.
    static std::int64_t converted(double celsius, std::int64_t unit);

    // What an hour shows: its temperature (none where the day or the hour has none), its
    // condition's icon and text by the day flag of the hour (day strictly between sunrise and
    // sunset, by the minute; night when either does not read), and the icon the chart draws.
    struct Hour {
        std::optional<std::int64_t> value;
        std::string icon = "0000";
        std::string show_icon = "0000";
        std::string condition;
    };
    static std::vector<Hour> dayHours(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                      const std::string& sunrise, const std::string& sunset,
                                      std::int64_t unit);
    static bool isDayHour(int hour, const std::string& sunrise, const std::string& sunset);

    // The y domain: two past the day's extremes, the lower end no higher than the unit's
    // freezing point (0 °C, 32 °F, 273 K) when the day stays above it.
    static std::pair<double, double> domain(const std::vector<ForecastSkyData>& records, std::int64_t unit);
    // The summary line: "Max 24°C, Min 13°C"; "-" for no values; a blank while the chart is dragged.
    static std::string summaryText(const std::vector<ForecastSkyData>& records, std::int64_t unit,
                                   bool chartDragActive);

    platform::view::View hourlyChart(State& state) const;
};
