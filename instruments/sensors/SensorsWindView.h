#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The wind tile (`CardKind::wind`): the wind speed with the unit the dashboard gives (always km/h),
// and the compass point of the wind's direction under it.
struct SensorsWindView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current, unit, direction;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const SensorsWindView&, const SensorsWindView&) = default;
};
