#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The sky's dashboard tile: the place's present condition as a large icon and its text, and the
// visibility in the user's distance unit, on the dark card. It is given the temperatures and
// draws neither. A tap opens the detail page.
struct InstrumentsSkyView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0, id_location = 0, id_skin = 0;
    std::string current, perceived;
    ForecastDays forecast_days;
    double utc_offset = 0;
    std::string image, name, is_day, visibility, weather_code, sunrise, sunset;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> icon{this, "0000"};
        platform::view::State<std::string> condition{this, ""};
        platform::view::State<std::string> vis{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The texts of the tile from the distance unit's rows: the visibility line ("Visibility 10
    // km", "Visibility 6.2 mi"; "-" for a visibility that does not read), the icon and the
    // condition of the day flag ("1" day, anything else night) and the code.
    void updateSky(State& state, const UnitRows& rows) const;
    static std::string visibilityText(const std::string& visibility, const UnitRows& rows);

    friend bool operator==(const InstrumentsSkyView&, const InstrumentsSkyView&) = default;
};
