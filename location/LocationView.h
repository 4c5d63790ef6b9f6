#pragma once

#include "platform/view/Views.h"

// The places tab. Picking a place sets `selectLocationId`, then
// `updateDashboardFromLocation` and `moveToDashboard`, and selects the weather
// tab through `selectedTab`. This form lists the device position; the saved
// places join it with the places subsystem.
// Needs `Store` and `UserSettings` in its environment.
struct LocationView {
    platform::view::Binding<int> selectedTab;

    platform::view::View body(platform::view::Context& context) const;
};
