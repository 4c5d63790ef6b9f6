#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The UV tile (`CardKind::uvIndex`): the place's UV index and its unit ("5 uv"), shown as given.
struct SensorsUvView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current, unit;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const SensorsUvView&, const SensorsUvView&) = default;
};
