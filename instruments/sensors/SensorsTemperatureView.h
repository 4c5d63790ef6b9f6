#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The temperature tile (`CardKind::temperature`): the current temperature in the user's unit, and
// under it the perceived temperature with its label. Worked out each time the tile comes on screen.
struct SensorsTemperatureView {
    bool isWeatherLoaded = false;
    std::string image, name;         // kept, not drawn
    std::string current, perceived;  // degrees Celsius, as text

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> currentText{this, ""};
        platform::view::State<std::string> perceivedText{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The temperature load's completion.
    void updateTexts(State& state, const UnitRows& rows) const;

    friend bool operator==(const SensorsTemperatureView&, const SensorsTemperatureView&) = default;
};
