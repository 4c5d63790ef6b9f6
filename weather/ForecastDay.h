#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"
#include "weather/Hourly.h"

// One forecast day of a place. Screens also build days directly as
// placeholder rows (aggregate initialisation in field order).
struct ForecastDay {
    std::optional<double> avgtemp;
    std::optional<std::string> date;         // "yyyy-MM-dd"
    std::optional<std::int64_t> date_epoch;  // Unix seconds; the key the days are ordered by
    std::optional<std::vector<Hourly>> hourly;
    std::optional<double> maxtemp;
    std::optional<double> mintemp;
    std::optional<double> sunhour;
    std::optional<double> totalsnow;
    std::optional<std::int64_t> uv_index;

    // Every field absent; `hourly` absent, not empty.
    static ForecastDay empty() { return ForecastDay{}; }

    static bool decode(platform::json::Object& o, ForecastDay& out) {
        return o.optional("avgtemp", out.avgtemp) && o.optional("date", out.date) &&
               o.optional("date_epoch", out.date_epoch) && o.optional("hourly", out.hourly) &&
               o.optional("maxtemp", out.maxtemp) && o.optional("mintemp", out.mintemp) &&
               o.optional("sunhour", out.sunhour) && o.optional("totalsnow", out.totalsnow) &&
               o.optional("uv_index", out.uv_index);
    }

    bool operator==(const ForecastDay&) const = default;
};
