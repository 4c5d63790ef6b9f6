/*
 * Unwraps one bulk entry, whose data sits a level down under "query"; an entry without that key
 * does not decode.
 */
#pragma once

#include "platform/json/Object.h"
#include "weather/WeatherApiCurrentBulkQueryResponse.h"

// One entry of a bulk reply.
struct WeatherApiCurrentBulkQuery {
    WeatherApiCurrentBulkQueryResponse query;

    static bool decode(platform::json::Object& o, WeatherApiCurrentBulkQuery& out) {
        return o.required("query", out.query);
    }

    bool operator==(const WeatherApiCurrentBulkQuery&) const = default;
};
