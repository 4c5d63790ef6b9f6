/*
 * Decodes the single-place air-quality reply from one JSON object; place and conditions are both
 * required, and the first one that fails ends the decoding.
 */
#pragma once

#include "platform/json/Object.h"
#include "weather/WeatherApiCurrentCurrent.h"
#include "weather/WeatherApiCurrentLocation.h"

// The air-quality service's reply for one place.
struct WeatherApiCurrent {
    WeatherApiCurrentLocation location;
    WeatherApiCurrentCurrent current;

    static bool decode(platform::json::Object& o, WeatherApiCurrent& out) {
        return o.required("location", out.location) && o.required("current", out.current);
    }

    bool operator==(const WeatherApiCurrent&) const = default;
};
