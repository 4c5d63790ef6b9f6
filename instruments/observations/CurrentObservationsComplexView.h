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

// The complex current-observations card (`CardKind::complexObservations`): royal blue by day,
// midnight blue by night, with the condition icon beside the temperature, the perceived temperature
// and the visibility, the condition text, and five cells: humidity, pressure and UV index, then
// precipitation and wind. A tap opens the observations detail page. The texts are formed in the
// user's units each time the card comes on screen and only then; until the place's weather has
// loaded everything but the header is drawn as placeholders.
struct CurrentObservationsComplexView {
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
        platform::view::State<std::string> vis{this, ""};
        platform::view::State<std::string> pressureText{this, ""};
        platform::view::State<std::string> rainText{this, ""};
        platform::view::State<std::string> windText{this, ""};
        platform::view::State<std::string> windUnitText{this, ""};
        explicit State(const CurrentObservationsComplexView& tile)
            : isWeatherLoaded(this, tile.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // A new `LayoutSettings`, then the five unit loads in their order, each forming its texts.
    void appear(State& state) const;
    void updateVisibilityText(State& state, const UnitRows& rows) const;
    void updateTemperatureText(State& state, const UnitRows& rows) const;
    void updatePressureText(State& state, const UnitRows& rows) const;
    void updatePrecipitationText(State& state, const UnitRows& rows) const;
    void updateWindSpeedText(State& state, const UnitRows& rows) const;
    // The dashboard keeps a card in place while its place's weather arrives or loads again: the
    // card then takes the new flag and forms its texts anew, as when it comes on screen.
    void weatherLoadedChanged(State& state, bool loaded) const;

    friend bool operator==(const CurrentObservationsComplexView&,
                           const CurrentObservationsComplexView&) = default;
};
