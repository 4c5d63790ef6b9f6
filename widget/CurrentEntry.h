#pragma once

#include "platform/core/Date.h"
#include "widget/CurrentWeatherViewStruct.h"

// An entry of the current-conditions widget's timeline, shown from its date on.
struct CurrentEntry {
    platform::core::Date date;
    CurrentWeatherViewStruct currentWeatherViewStruct;
};
