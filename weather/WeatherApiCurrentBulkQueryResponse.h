#pragma once

#include <optional>
#include <string>

#include "platform/json/Object.h"
#include "weather/WeatherApiCurrentCurrent.h"
#include "weather/WeatherApiCurrentLocation.h"

// One place's answer inside a bulk reply. `custom_id` echoes the 1-based
// position the request gave the place ("1", "2", ...).
struct WeatherApiCurrentBulkQueryResponse {
    std::optional<std::string> custom_id;
    std::optional<std::string> q;
    WeatherApiCurrentLocation location;
    WeatherApiCurrentCurrent current;

    static bool decode(platform::json::Object& o, WeatherApiCurrentBulkQueryResponse& out) {
        return o.optional("custom_id", out.custom_id) && o.optional("q", out.q) &&
               o.required("location", out.location) && o.required("current", out.current);
    }

    bool operator==(const WeatherApiCurrentBulkQueryResponse&) const = default;
};
