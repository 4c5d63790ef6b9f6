#pragma once

#include "platform/view/View.h"
#include "widget/CurrentWeatherViewStruct.h"

// The current-conditions widget on the lock screen: the circular face; nothing for any other
// family.
struct CurrentLockScreenWidgetView {
    CurrentWeatherViewStruct currentWeatherViewStruct;
    platform::view::View body(platform::view::Context& context) const;
};

// The condition image above the temperature, or a status symbol.
struct CircularCurrentLockScreenWidgetView {
    CurrentWeatherViewStruct currentWeatherViewStruct;
    platform::view::View body() const;
};
