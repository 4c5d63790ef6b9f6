#pragma once

#include <optional>
#include <string>

#include "platform/json/Object.h"

// The current conditions of one place as the forecast service reports them,
// in its metric units (°C, millibar, km/h, mm, km). Every field may be absent.
struct Current {
    std::optional<double> feelslike;
    std::optional<double> humidity;
    std::optional<std::string> is_day;  // "yes" in daylight; anything else reads as night
    std::optional<double> precip;
    std::optional<double> pressure;
    std::optional<double> temperature;
    std::optional<double> uv_index;
    std::optional<double> visibility;
    std::optional<double> weather_code;
    std::optional<double> wind_degree;
    std::optional<std::string> wind_dir;
    std::optional<double> wind_speed;

    // Every field absent: the weather model's value before any reply.
    static Current empty() { return Current{}; }

    static bool decode(platform::json::Object& o, Current& out) {
        return o.optional("feelslike", out.feelslike) && o.optional("humidity", out.humidity) &&
               o.optional("is_day", out.is_day) && o.optional("precip", out.precip) &&
               o.optional("pressure", out.pressure) && o.optional("temperature", out.temperature) &&
               o.optional("uv_index", out.uv_index) && o.optional("visibility", out.visibility) &&
               o.optional("weather_code", out.weather_code) && o.optional("wind_degree", out.wind_degree) &&
               o.optional("wind_dir", out.wind_dir) && o.optional("wind_speed", out.wind_speed);
    }

    bool operator==(const Current&) const = default;
};
