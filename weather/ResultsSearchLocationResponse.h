/*
 * Holds one place search hit, and can serve as a key in unordered containers through the hash
 * defined beside it.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// One hit of the forecast service's place search; every field is text.
struct ResultsSearchLocationResponse {
    std::optional<std::string> country;
    std::optional<std::string> lat;
    std::optional<std::string> lon;
    std::optional<std::string> name;
    std::optional<std::string> region;
    std::optional<std::string> timezone_id;
    std::optional<std::string> utc_offset;

    static bool decode(platform::json::Object& o, ResultsSearchLocationResponse& out) {
        return o.optional("country", out.country) && o.optional("lat", out.lat) &&
               o.optional("lon", out.lon) && o.optional("name", out.name) &&
               o.optional("region", out.region) && o.optional("timezone_id", out.timezone_id) &&
               o.optional("utc_offset", out.utc_offset);
    }

    bool operator==(const ResultsSearchLocationResponse&) const = default;
};

template <>
struct std::hash<ResultsSearchLocationResponse> {
    // Covers the same seven fields as the defaulted equality, so equal hits hash alike; a field
    // left out of equality must be left out here too.
    std::size_t operator()(const ResultsSearchLocationResponse& hit) const noexcept {
        std::size_t seed = 0;
        for (const auto* field :
             {&hit.country, &hit.lat, &hit.lon, &hit.name, &hit.region, &hit.timezone_id, &hit.utc_offset}) {
            // An absent field adds a fixed constant, since there is no string to read.
            std::size_t h = field->has_value() ? std::hash<std::string>{}(**field) : 0x9e3779b9u;
            // Mixing in the running seed makes the order count, so swapping `lat` and `lon`
            // normally changes the result.
            seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};
