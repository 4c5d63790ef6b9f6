#pragma once

#include <memory>

#include "platform/view/Views.h"
#include "weather/WeatherViewModel.h"

// The weather tab: the current conditions of the device's last known place.
// One second after it comes on screen, and after the app returns to the
// foreground, it consumes the twilight link's signal; shown while the sign-out
// of an account-less user is pending, it ends that sign-in.
// Needs `Store` and `UserSettings` in its environment.
struct WeatherView {
    struct State : platform::view::ViewState {
        platform::view::StateObject<WeatherViewModel> weatherViewModel{this};
        platform::view::State<bool> isActive{this, false};
        platform::view::State<bool> isLoaded{this, false};
        explicit State(const WeatherView&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
