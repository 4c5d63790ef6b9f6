#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/sun/SunTile.h"
#include "platform/core/Date.h"
#include "platform/view/Views.h"
#include "ui/CalendarChart.h"
#include "weather/StratovaneAstroDaysAstro.h"
#include "weather/WeatherViewModel.h"

// The page either sun tile opens: today's sunrise, sunset, solar noon, nadir and day length in
// the card's drawing, the sunrise and sunset of the next ten days as the backend reckons them,
// the choice between the standard and the Sabrel drawing, and the row to the information page.
// Each time it comes on screen it works out the day length and asks for the ten days again; the
// rows shown stay until the reply replaces them.
struct InstrumentsSunDetailView : sun_tile::Inputs {
    static constexpr const char* kComment = "InstrumentsSunDetailView";
    static constexpr std::int64_t kDays = 10;

    // How a skin change reaches the backend; the page's layout model unless a test gives one.
    SkinSection::Send sendSkin = {};

    struct State : platform::view::ViewState {
        CalendarChart calendarChart;
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::StateObject<WeatherViewModel> weatherVM{this};
        platform::view::State<std::string> dayLight{this, ""};
        platform::view::State<bool> isWeatherLoaded;
        platform::view::State<bool> isAstroDaysLoaded{this, false};
        platform::view::State<std::vector<StratovaneAstroDaysAstro>> astro_days{this, {}};
        explicit State(const InstrumentsSunDetailView& page) : isWeatherLoaded(this, page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The page comes on screen: the day length, and the request for the ten days.
    void loadAstroDays(State& state, platform::view::WeakState<State> weak) const;

    // The span from sunrise to sunset in hours and minutes; empty when either time is missing
    // or the sunset comes before the sunrise.
    static std::string dayLength(const std::string& sunrise, const std::string& sunset);
    // Where the ten days start: the present moment moved by the place's offset, which the
    // request writes in UTC, so that the first day is the place's today.
    static platform::core::Date requestStart(platform::core::Date now, double utc_offset);

    platform::view::View todaySection(const State& state) const;
    // The day column is wide enough for the longest weekday and day of the five languages, and
    // grows with the text size.
    platform::view::View tenDaysSection(const State& state, platform::view::DynamicTypeSize textSize) const;
    static double dayColumnWidth(platform::view::DynamicTypeSize textSize);
    platform::view::View skinSection(State& state) const;
};
