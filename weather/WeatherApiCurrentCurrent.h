#pragma once

#include "platform/json/Object.h"
#include "weather/WeatherApiCurrentCurrentAirQuality.h"

// The air-quality service's current conditions, reduced to the air quality.
struct WeatherApiCurrentCurrent {
    WeatherApiCurrentCurrentAirQuality air_quality;

    static bool decode(platform::json::Object& o, WeatherApiCurrentCurrent& out) {
        return o.required("air_quality", out.air_quality);
    }

    bool operator==(const WeatherApiCurrentCurrent&) const = default;
};
