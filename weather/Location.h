#pragma once

#include <optional>
#include <string>

#include "platform/json/Object.h"

// The place as the forecast service resolved it. Every field is text, the
// numbers included, and may be absent.
struct Location {
    std::optional<std::string> localtime;    // "yyyy-MM-dd HH:mm" on the place's clock
    std::optional<std::string> timezone_id;  // "Europe/Rome"
    std::optional<std::string> utc_offset;   // hours from UTC as decimal text
    std::optional<std::string> lat;
    std::optional<std::string> lon;

    static bool decode(platform::json::Object& o, Location& out) {
        return o.optional("localtime", out.localtime) && o.optional("timezone_id", out.timezone_id) &&
               o.optional("utc_offset", out.utc_offset) && o.optional("lat", out.lat) &&
               o.optional("lon", out.lon);
    }

    bool operator==(const Location&) const = default;
};
