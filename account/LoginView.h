#pragma once

#include "account/LaterLoginViewModel.h"
#include "platform/view/Views.h"

// The sign-in screen shown after the onboarding: continue without an account
// (keyed by the device code), or go back to the onboarding pages. Signing in
// sets the flags of `Store`, and the root view replaces this screen.
// Needs `NetworkMonitor`, `UserSettings` and `Store` in its environment.
struct LoginView {
    struct State : platform::view::ViewState {
        platform::view::State<bool> disableLoginLaterButton{this, false};
        platform::view::StateObject<LaterLoginViewModel> laterLoginVM{this};
        explicit State(const LoginView&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
