#pragma once

#include "platform/json/Object.h"
#include "weather/Current.h"
#include "weather/Location.h"

// The forecast service's reply to "current" for one place.
struct WeatherResponse {
    Current current;
    Location location;

    static bool decode(platform::json::Object& o, WeatherResponse& out) {
        return o.required("current", out.current) && o.required("location", out.location);
    }

    bool operator==(const WeatherResponse&) const = default;
};
