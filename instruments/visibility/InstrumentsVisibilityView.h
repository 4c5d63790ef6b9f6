#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The visibility tile: the place's current visibility in kilometres or miles and, under it, one
// of five classes from the shortest to the longest visibility (the class always follows the
// kilometres). Its texts are worked out each time it comes on screen; a tap opens the
// visibility page.
struct InstrumentsVisibilityView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0, id_location = 0, id_skin = 0;
    std::string image, name;  // kept, not drawn
    std::string is_day;       // kept, not used
    std::string visibility;   // kilometres, as text
    ForecastDays forecast_days;
    double utc_offset = 0;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> vis{this, ""};
        platform::view::State<std::string> vis_desc{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The reading's texts, each time the tile comes on screen.
    void updateVisibility(State& state) const;

    // The class key of a visibility text in kilometres: 1 below 1 km, 2 below 4, 3 below 10,
    // 4 below 15, 5 from 15 on; none without a reading (no number, or a negative one).
    static std::string classKey(std::string_view kilometres);
    // The number in the user's distance unit: "10 km", "6.2 mi"; "- km" without a reading;
    // empty for an option that is no distance unit.
    static std::string valueText(const UnitRows& rows, std::string_view kilometres);

    friend bool operator==(const InstrumentsVisibilityView&, const InstrumentsVisibilityView&) = default;
};
