#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The rain tile (`CardKind::rain`): the current precipitation in the user's unit, worked out each
// time the tile comes on screen.
struct SensorsRainView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current;      // millimetres, as text
    std::string unit;         // "mm"; kept, not shown: the unit follows the user's choice

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::string> rain{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The precipitation load's completion.
    void updateText(State& state, const UnitRows& rows) const;

    friend bool operator==(const SensorsRainView&, const SensorsRainView&) = default;
};
