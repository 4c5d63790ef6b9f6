#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The humidity tile (`CardKind::humidity`): the place's relative humidity text as the dashboard
// gives it ("65%"), shown as it is.
struct SensorsHumidityView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const SensorsHumidityView&, const SensorsHumidityView&) = default;
};
