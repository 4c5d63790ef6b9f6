/*
 * Decodes the place part of an air-quality reply, shared by the single-place reply and the entries
 * of a bulk reply.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// The place as the air-quality service resolved it. Every field may be absent.
struct WeatherApiCurrentLocation {
    std::optional<std::string> name;
    std::optional<std::string> region;
    std::optional<std::string> country;
    std::optional<double> lat;
    std::optional<double> lon;
    std::optional<std::string> tz_id;
    std::optional<std::int64_t> localtime_epoch;
    std::optional<std::string> localtime;

    static bool decode(platform::json::Object& o, WeatherApiCurrentLocation& out) {
        // An absent key leaves its field empty and the chain goes on; a value that cannot be
        // decoded ends the chain and fails the record, and with it the reply around it.
        return o.optional("name", out.name) && o.optional("region", out.region) &&
               o.optional("country", out.country) && o.optional("lat", out.lat) &&
               o.optional("lon", out.lon) && o.optional("tz_id", out.tz_id) &&
               o.optional("localtime_epoch", out.localtime_epoch) && o.optional("localtime", out.localtime);
    }

    bool operator==(const WeatherApiCurrentLocation&) const = default;
};
