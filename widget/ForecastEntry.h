#pragma once

#include "platform/core/Date.h"
#include "widget/ForecastWeatherViewStruct.h"

// An entry of the forecast widget's timeline, shown from its date on.
struct ForecastEntry {
    platform::core::Date date;
    ForecastWeatherViewStruct forecastWeatherViewStruct;
};
