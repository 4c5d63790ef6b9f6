#pragma once

#include <vector>

#include "platform/json/Object.h"
#include "weather/ForecastDay.h"

// The forecast days of one place. Decoded in the order the reply's members
// come; the weather service client puts them in ascending `date_epoch`.
struct Forecast {
    std::vector<ForecastDay> days;

    // The reply's "forecast" object: every member is one day, whatever its name.
    static bool decode(platform::json::Object& o, Forecast& out) { return o.memberValues(out.days); }

    bool operator==(const Forecast&) const = default;
};
