#pragma once

#include "platform/view/View.h"
#include "widget/ForecastWeatherViewStruct.h"

// The forecast widget on the lock screen: the circular face; nothing for any other family.
struct ForecastLockScreenWidgetView {
    ForecastWeatherViewStruct forecastWeatherViewStruct;
    platform::view::View body(platform::view::Context& context) const;
};

// A circular gauge of today's range with the current temperature, or a status symbol.
struct CircularForecastLockScreenWidgetView {
    ForecastWeatherViewStruct forecastWeatherViewStruct;
    platform::view::View body() const;
};
