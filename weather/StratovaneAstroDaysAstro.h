#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"

// One day of one place's sun and moon events, from the backend's several-days
// operation: the day's date ("yyyy-MM-dd HH:mm:ss") and the values of
// `StratovaneAstroAstro`. Every field may be absent.
struct StratovaneAstroDaysAstro {
    std::optional<std::string> date;
    std::optional<std::string> sunrise;
    std::optional<std::string> sunriseEnd;
    std::optional<std::string> goldenHourEnd;
    std::optional<std::string> solarNoon;
    std::optional<std::string> goldenHour;
    std::optional<std::string> sunsetStart;
    std::optional<std::string> sunset;
    std::optional<std::string> dusk;
    std::optional<std::string> nauticalDusk;
    std::optional<std::string> night;
    std::optional<std::string> nadir;
    std::optional<std::string> nightEnd;
    std::optional<std::string> nauticalDawn;
    std::optional<std::string> dawn;
    std::optional<std::string> altitude_rad;
    std::optional<std::string> altitude_deg;
    std::optional<std::string> azimuth_rad;
    std::optional<std::string> azimuth_deg;
    std::optional<std::string> moon_altitude_rad;
    std::optional<std::string> moon_altitude_deg;
    std::optional<std::string> moon_azimuth_rad;
    std::optional<std::string> moon_azimuth_deg;
    std::optional<std::string> moon_distance;
    std::optional<std::string> moon_fraction;
    std::optional<std::string> moon_phase;
    std::optional<std::string> moon_angle_rad;
    std::optional<std::string> moon_angle_deg;
    std::optional<std::string> moon_rise;
    std::optional<std::string> moon_set;
    std::optional<std::int64_t> always_up;
    std::optional<std::int64_t> always_down;

    static bool decode(platform::json::Object& o, StratovaneAstroDaysAstro& out) {
        return o.optional("date", out.date) && o.optional("sunrise", out.sunrise) &&
               o.optional("sunriseEnd", out.sunriseEnd) && o.optional("goldenHourEnd", out.goldenHourEnd) &&
               o.optional("solarNoon", out.solarNoon) && o.optional("goldenHour", out.goldenHour) &&
               o.optional("sunsetStart", out.sunsetStart) && o.optional("sunset", out.sunset) &&
               o.optional("dusk", out.dusk) && o.optional("nauticalDusk", out.nauticalDusk) &&
               o.optional("night", out.night) && o.optional("nadir", out.nadir) &&
               o.optional("nightEnd", out.nightEnd) && o.optional("nauticalDawn", out.nauticalDawn) &&
               o.optional("dawn", out.dawn) && o.optional("altitude_rad", out.altitude_rad) &&
               o.optional("altitude_deg", out.altitude_deg) && o.optional("azimuth_rad", out.azimuth_rad) &&
               o.optional("azimuth_deg", out.azimuth_deg) &&
               o.optional("moon_altitude_rad", out.moon_altitude_rad) &&
               o.optional("moon_altitude_deg", out.moon_altitude_deg) &&
               o.optional("moon_azimuth_rad", out.moon_azimuth_rad) &&
               o.optional("moon_azimuth_deg", out.moon_azimuth_deg) &&
               o.optional("moon_distance", out.moon_distance) &&
               o.optional("moon_fraction", out.moon_fraction) && o.optional("moon_phase", out.moon_phase) &&
               o.optional("moon_angle_rad", out.moon_angle_rad) &&
               o.optional("moon_angle_deg", out.moon_angle_deg) && o.optional("moon_rise", out.moon_rise) &&
               o.optional("moon_set", out.moon_set) && o.optional("always_up", out.always_up) &&
               o.optional("always_down", out.always_down);
    }

    bool operator==(const StratovaneAstroDaysAstro&) const = default;
};

// The several-days reply is a bare list of days, first the requested date's.
using StratovaneAstroDays = std::vector<StratovaneAstroDaysAstro>;
