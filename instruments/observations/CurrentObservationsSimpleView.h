#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/observations/CurrentObservationsComplexDetailView.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The simple current-observations card (`CardKind::simpleObservations`): royal blue by day,
// midnight blue by night, with the condition icon, the temperature, the perceived temperature and
// the condition text in the user's temperature unit. A tap opens the observations detail page. The
// texts are formed each time the card comes on screen and only then; until the place's weather has
// loaded everything but the header is drawn as placeholders.
//
// Inputs are the card's values as the weather tab gives them (metric texts, see
// ObservationFormatting); the tile reads `is_day`, `weather_code`, `current` and `perceived`
// and hands all of them on to the detail page.
struct CurrentObservationsSimpleView {
    std::int64_t id = 0, id_location = 0, id_skin = 0;
    ForecastDays forecast_days;
    double utc_offset = 0;
    bool isWeatherLoaded = false;
    std::string image, name, is_day, current, perceived, visibility, weather_code, humidity, pressure, uv,
        rain, wind, degree, direction;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<bool> isWeatherLoaded;  // the first value given, then each new one
        platform::view::State<std::string> icon{this, "0000"};
        platform::view::State<std::string> condition{this, ""};
        platform::view::State<std::string> currentText{this, ""};
        platform::view::State<std::string> perceivedText{this, ""};
        explicit State(const CurrentObservationsSimpleView& tile)
            : isWeatherLoaded(this, tile.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // What the tile does each time it comes on screen: a new `LayoutSettings`, then the icon
    // and condition (from the distance load, whose rows it ignores), then the temperatures.
    void appear(State& state) const;
    void updateTemperatureText(State& state, const UnitRows& rows) const;
    // The dashboard keeps a card in place while its place's weather arrives or loads again: the
    // card then takes the new flag and forms its texts anew, as when it comes on screen.
    void weatherLoadedChanged(State& state, bool loaded) const;

    friend bool operator==(const CurrentObservationsSimpleView&,
                           const CurrentObservationsSimpleView&) = default;
};
