#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"
#include "weather/StratovaneAstroAstro.h"

// One day of one place's sun and moon events, from the backend's several-days
// operation: the day's date ("yyyy-MM-dd HH:mm:ss") and the values of
// `StratovaneAstroAstro`. Every field may be absent.
struct StratovaneAstroDaysAstro : StratovaneAstroAstro {
    std::optional<std::string> date;

    static bool decode(platform::json::Object& o, StratovaneAstroDaysAstro& out) {
        return o.optional("date", out.date) && StratovaneAstroAstro::decode(o, out);
    }

    bool operator==(const StratovaneAstroDaysAstro&) const = default;
};

// The several-days reply is a bare list of days, first the requested date's.
using StratovaneAstroDays = std::vector<StratovaneAstroDaysAstro>;
