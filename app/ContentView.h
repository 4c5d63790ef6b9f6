#pragma once

#include "platform/view/Views.h"

// The root view: the tab root for a signed-in user, the sign-in screen for a
// user who has seen the onboarding, the onboarding pages otherwise. Each
// branch is its own screen: switching starts it with fresh view state.
// Needs `UserSettings` and `Store` in its environment.
struct ContentView {
    platform::view::View body(platform::view::Context& context) const;
};
