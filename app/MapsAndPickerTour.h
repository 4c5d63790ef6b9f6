#pragma once

#include <functional>
#include <string>

#include "platform/view/testing/Scene.h"

// The first-screens tour's visit of the maps and the component picker from the weather tab on
// show: the map card with its tiles ("weather-map-card"), the map page of the remembered layer
// ("map-page"), its layer menu open ("map-page-menu") and the temperature layer chosen
// ("map-page-temperature"); then the picker with its place menu open ("picker-places"), two
// components chosen for the first saved place ("picker"), a place search ("picker-search") and
// the alert for a place saved already ("picker-alert"). Screens it cannot reach are left out.
// Comes back to the tab.
void tourMapsAndPicker(platform::view::testing::Scene& scene, const std::function<void(const std::string&)>& shoot);
