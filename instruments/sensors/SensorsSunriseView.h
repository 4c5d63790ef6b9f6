#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The sunrise tile (card kind 8): the place's sunrise time on the user's clock, read each time the
// tile comes on screen. A time that does not read as "HH:mm" shows as it is.
struct SensorsSunriseView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current;  // "HH:mm" on the place's clock
    std::string unit;     // kept, not shown

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<bool> is12h{this, false};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const SensorsSunriseView&, const SensorsSunriseView&) = default;
};
