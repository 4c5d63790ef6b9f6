#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "ui/CalendarChart.h"
#include "units/UserUnitsViewModel.h"
#include "weather/StratovaneAstroDaysAstro.h"
#include "weather/WeatherViewModel.h"

// The moon page: today's disc with the phase, illumination, distance in the user's unit, and
// moonrise and moonset in the user's clock; ten days of phases, asked for each time the page
// comes on screen; the row to the information page.
struct InstrumentsMoonDetailView {
    static constexpr const char* kComment = "InstrumentsMoonDetailView";

    std::string localtime;
    double utc_offset = 0;
    std::string moon_fraction, moon_phase, moon_distance, moon_rise, moon_set, lat, lon;

    struct State : platform::view::ViewState {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        // Its lists are not observed: the page copies the days it shows.
        platform::view::State<std::shared_ptr<WeatherViewModel>> weatherVM{
            this, std::make_shared<WeatherViewModel>()};
        CalendarChart calendarChart;
        platform::view::State<std::string> moon_description{this, ""};
        platform::view::State<std::string> moon_distance_correct_unit{this, ""};
        platform::view::State<std::string> moon_rise_correct_unit{this, ""};
        platform::view::State<std::string> moon_set_correct_unit{this, ""};
        platform::view::State<bool> isAstroDaysLoaded{this, false};
        platform::view::State<std::vector<StratovaneAstroDaysAstro>> astro_days{this, {}};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The unit loads' completions.
    void updateDistanceText(State& state, const UnitRows& rows) const;
    void updateRiseSetTexts(State& state, const UnitRows& rows) const;

    // The distance in kilometres (nothing stored, or 10) or miles (11), one decimal; "- km" or
    // "- mi" for no reading; empty for another option.
    static std::string distanceText(const std::string& kilometres, const UnitRows& rows);

    friend bool operator==(const InstrumentsMoonDetailView&, const InstrumentsMoonDetailView&) = default;

  private:
    platform::view::View todaySection(const State& state) const;
    static platform::view::View tenDaySection(const State& state);
    static platform::view::View dayRow(const State& state, const StratovaneAstroDaysAstro& day);
};
