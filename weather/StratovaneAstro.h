#pragma once

#include "platform/json/Object.h"
#include "weather/StratovaneAstroAstro.h"

// One element of the backend's present-moment sun and moon reply, one per place.
struct StratovaneAstro {
    StratovaneAstroAstro astro;

    static bool decode(platform::json::Object& o, StratovaneAstro& out) {
        return o.required("astro", out.astro);
    }

    bool operator==(const StratovaneAstro&) const = default;
};
