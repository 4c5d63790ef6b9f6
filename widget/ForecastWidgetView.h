#pragma once

#include "platform/view/View.h"
#include "widget/ForecastWeatherViewStruct.h"

// The forecast widget on the home screen: the small face; nothing for any other family.
struct ForecastWidgetView {
    ForecastWeatherViewStruct forecastWeatherViewStruct;
    platform::view::View body(platform::view::Context& context) const;
};

// The small face: place, condition image, temperature with today's maximum and minimum,
// condition text.
struct SmallForecastWidgetView {
    ForecastWeatherViewStruct forecastWeatherViewStruct;
    platform::view::View body() const;
};
