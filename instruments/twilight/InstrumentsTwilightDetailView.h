#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "ui/CalendarChart.h"
#include "units/UserUnitsViewModel.h"
#include "weather/StratovaneAstroDaysAstro.h"
#include "weather/WeatherViewModel.h"

// The twilight page: ten day chips from the place's present day, the chosen day's morning and
// evening events in the user's clock, and the row to the information page. Until another day is
// chosen it shows the card's events; it asks for ten days of events each time it comes on
// screen and shows a loaded day when its chip is chosen.
struct InstrumentsTwilightDetailView {
    static constexpr const char* kComment = "InstrumentsTwilightDetailView";

    std::string sunrise, sunset, sunset_start, dusk, nautical_dusk, night, sunrise_end, down, nautical_down,
        night_end;
    double utc_offset = 0;
    std::string localtime, lat, lon;

    // The ten events in the rows' order: the morning's five, then the evening's.
    using EventTexts = std::array<std::string, 10>;

    struct State : platform::view::ViewState {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        // Its lists are not observed: the page copies the days it shows.
        platform::view::State<std::shared_ptr<WeatherViewModel>> weatherVM{
            this, std::make_shared<WeatherViewModel>()};
        CalendarChart calendarChart;
        platform::view::State<bool> is12h{this, false};
        platform::view::State<std::int64_t> selectedDay{this, 0};
        platform::view::State<std::vector<StratovaneAstroDaysAstro>> astro_days{this, {}};
        platform::view::State<EventTexts> eventTexts{this, filled("-1")};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The card's events, in the rows' order.
    EventTexts handedOver() const;
    // The events of loaded day `n`, "-1" for each one the day lacks and for every one of a day
    // that has not been loaded.
    static EventTexts dayEvents(const std::vector<StratovaneAstroDaysAstro>& days, std::int64_t n);
    // The place's present day, "yyyy-MM-dd": the chips count from it.
    std::string placeDay() const;

    friend bool operator==(const InstrumentsTwilightDetailView&,
                           const InstrumentsTwilightDetailView&) = default;

  private:
    static EventTexts filled(const std::string& text) {
        EventTexts texts;
        texts.fill(text);
        return texts;
    }
    platform::view::View forecastSection(State& state) const;
};
