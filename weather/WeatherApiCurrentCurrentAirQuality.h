#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Air-quality values of one place, as the service sends them. The reply must
// carry all eight, so a decoded record always has every value.
struct WeatherApiCurrentCurrentAirQuality {
    std::optional<float> co;
    std::optional<float> no2;
    std::optional<float> o3;
    std::optional<float> so2;
    std::optional<float> pm2_5;
    std::optional<float> pm10;
    std::optional<std::int64_t> us_epa_index;    // key "us-epa-index"
    std::optional<std::int64_t> gb_defra_index;  // key "gb-defra-index"

    static bool decode(platform::json::Object& o, WeatherApiCurrentCurrentAirQuality& out) {
        return o.required("co", out.co) && o.required("no2", out.no2) && o.required("o3", out.o3) &&
               o.required("so2", out.so2) && o.required("pm2_5", out.pm2_5) && o.required("pm10", out.pm10) &&
               o.required("us-epa-index", out.us_epa_index) &&
               o.required("gb-defra-index", out.gb_defra_index);
    }

    bool operator==(const WeatherApiCurrentCurrentAirQuality&) const = default;
};
