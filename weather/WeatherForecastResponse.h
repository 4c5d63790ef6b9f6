/*
 * Decodes a single-place forecast reply, of which all three parts are required; the days are put
 * in date order only afterwards, by WeatherReplies::sortedDays.
 */
#pragma once

#include "platform/json/Object.h"
#include "weather/Current.h"
#include "weather/Forecast.h"
#include "weather/Location.h"

// The forecast service's reply to "forecast" for one place.
struct WeatherForecastResponse {
    Current current;
    Forecast forecast;
    Location location;

    static bool decode(platform::json::Object& o, WeatherForecastResponse& out) {
        return o.required("current", out.current) && o.required("forecast", out.forecast) &&
               o.required("location", out.location);
    }

    bool operator==(const WeatherForecastResponse&) const = default;
};
