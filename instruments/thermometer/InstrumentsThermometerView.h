#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The thermometer's dashboard tile: a dark card with the header, a drawn thermometer whose
// liquid column rises with the place's current temperature (blue when cold, red from 4 °C),
// two scale labels, and the current and perceived temperature in the user's unit. Its
// readings are computed each time it comes on screen; a tap opens the detail page.
struct InstrumentsThermometerView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;      // kept, not drawn
    std::string name;       // kept, not drawn
    std::string current;    // degrees Celsius, as text
    std::string perceived;  // degrees Celsius, as text
    ForecastDays forecast_days;
    double utc_offset = 0;

    // The box that holds the column, and the scale's ends in degrees Celsius.
    static constexpr float kColumnWidth = 18;
    static constexpr float kMaxHeight = 65;
    static constexpr float kScaleBottom = -10;
    static constexpr float kScaleTop = 45;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> thermometer_image{this, "Thermometer_background"};
        platform::view::State<std::string> thermometer_ball_color{this, "Thermometer_ball_red"};
        platform::view::State<std::string> thermometer_scale{this, "Thermometer_scale"};
        platform::view::State<std::string> thermometer_top_layer{this, "Thermometer_top_layer"};
        platform::view::State<float> maxHeight{this, kMaxHeight};
        platform::view::State<float> sliderHeight{this, 33};
        platform::view::State<platform::view::Color> thermometerColor{this, platform::view::Color::red()};
        platform::view::State<std::string> currentText{this, ""};
        platform::view::State<std::string> perceivedText{this, ""};
        platform::view::State<std::string> minTemp{this, ""};
        platform::view::State<std::string> maxTemp{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The completion of the temperature load: texts, scale labels, bulb, colour and column.
    void updateUnitTexts(State& state, const UnitRows& rows) const;

    // The column's height in points for a temperature in degrees Celsius: 33 + 1.2 per degree
    // from 0 °C, 25 + 1.2 per degree below it, held at the scale's ends (-10 °C and 45 °C).
    static float columnHeight(float celsius);
    // Blue below 4 °C, red from 4 °C.
    static bool isCold(float celsius);

    friend bool operator==(const InstrumentsThermometerView&, const InstrumentsThermometerView&) = default;

  private:
    platform::view::View drawing(const State& state) const;
    // The tile's readings come from these; a change reads them again.
    std::string readingInputs() const { return current + '\n' + perceived; }
    platform::view::View scaleLabel(const std::string& text) const;
};
