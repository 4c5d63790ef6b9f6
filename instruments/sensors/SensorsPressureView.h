#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The pressure tile (`CardKind::pressure`): the current pressure in the user's unit, worked out
// each time the tile comes on screen.
struct SensorsPressureView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current;      // millibar, as text

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> currentText{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The pressure load's completion.
    void updateText(State& state, const UnitRows& rows) const;

    friend bool operator==(const SensorsPressureView&, const SensorsPressureView&) = default;
};
