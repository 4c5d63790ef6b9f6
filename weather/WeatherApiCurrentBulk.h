#pragma once

#include <vector>

#include "platform/json/Object.h"
#include "weather/WeatherApiCurrentBulkQuery.h"

// The air-quality service's reply to a bulk request, entries in reply order.
struct WeatherApiCurrentBulk {
    std::vector<WeatherApiCurrentBulkQuery> bulk;

    static bool decode(platform::json::Object& o, WeatherApiCurrentBulk& out) {
        return o.required("bulk", out.bulk);
    }

    bool operator==(const WeatherApiCurrentBulk&) const = default;
};
