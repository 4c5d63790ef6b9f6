#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The observations detail page that both current-observations cards open: the condition as a
// large icon with its text, then ten rows of labelled values (temperature, perceived
// temperature, visibility, humidity, pressure, UV index, precipitation, wind speed, wind
// degree, wind direction) in the user's units. It forms its texts each time it comes on
// screen; it stays drawn as placeholders for as long as it lives when it was opened before the
// place's weather had loaded. Its texts follow the platform's text styles, not the app's size
// step; the row icons are inverted in the dark appearance.
struct CurrentObservationsComplexDetailView {
    // The page's settings and unit model, kept from its first value; new ones when null.
    std::shared_ptr<LayoutSettings> layout;
    std::shared_ptr<UserUnitsViewModel> userUnitsViewModel;
    bool isWeatherLoaded = false;
    std::int64_t id = 0, id_location = 0, id_skin = 0;
    ForecastDays forecast_days;
    double utc_offset = 0;
    std::string image, name, is_day, current, perceived, visibility, weather_code, humidity, pressure, uv,
        rain, wind, degree, direction;
    // The first values of the page's texts of these names.
    std::string currentText, perceivedText, pressureText, rainText, windText, windUnitText;

    struct State : platform::view::ViewState {
        std::shared_ptr<LayoutSettings> layout;
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel;
        platform::view::State<bool> isWeatherLoaded;
        platform::view::State<std::string> icon{this, "0000"};
        platform::view::State<std::string> condition{this, ""};
        platform::view::State<std::string> currentText;
        platform::view::State<std::string> perceivedText;
        platform::view::State<std::string> vis{this, ""};
        platform::view::State<std::string> pressureText;
        platform::view::State<std::string> rainText;
        platform::view::State<std::string> windText;
        platform::view::State<std::string> windUnitText;
        explicit State(const CurrentObservationsComplexDetailView& page);
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The five unit loads in their order, each forming its texts from the rows it hands over.
    void appear(State& state) const;
    void updateVisibilityText(State& state, const UnitRows& rows) const;
    void updateTemperatureText(State& state, const UnitRows& rows) const;
    void updatePressureText(State& state, const UnitRows& rows) const;
    void updatePrecipitationText(State& state, const UnitRows& rows) const;
    void updateWindSpeedText(State& state, const UnitRows& rows) const;

    // The page a current-observations card opens: the card's inputs unchanged, its loaded flag
    // as it is now, new settings and a new unit model, empty texts.
    template <typename Card>
    static CurrentObservationsComplexDetailView openedFrom(const Card& card, bool isWeatherLoaded) {
        return CurrentObservationsComplexDetailView{
            .layout = nullptr,
            .userUnitsViewModel = nullptr,
            .isWeatherLoaded = isWeatherLoaded,
            .id = card.id,
            .id_location = card.id_location,
            .id_skin = card.id_skin,
            .forecast_days = card.forecast_days,
            .utc_offset = card.utc_offset,
            .image = card.image,
            .name = card.name,
            .is_day = card.is_day,
            .current = card.current,
            .perceived = card.perceived,
            .visibility = card.visibility,
            .weather_code = card.weather_code,
            .humidity = card.humidity,
            .pressure = card.pressure,
            .uv = card.uv,
            .rain = card.rain,
            .wind = card.wind,
            .degree = card.degree,
            .direction = card.direction,
            .currentText = "",
            .perceivedText = "",
            .pressureText = "",
            .rainText = "",
            .windText = "",
            .windUnitText = "",
        };
    }

    // The page as a card's link destination: the bar shown, titled with the localised
    // "components_current_observations_complex", inline.
    static platform::view::View destination(CurrentObservationsComplexDetailView page);

    friend bool operator==(const CurrentObservationsComplexDetailView&,
                           const CurrentObservationsComplexDetailView&) = default;
};
