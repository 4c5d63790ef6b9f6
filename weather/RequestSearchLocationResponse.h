#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// The place search's echo of the request.
struct RequestSearchLocationResponse {
    std::optional<std::string> query;
    std::optional<std::int64_t> results;  // number of matches the service reports

    static bool decode(platform::json::Object& o, RequestSearchLocationResponse& out) {
        return o.optional("query", out.query) && o.optional("results", out.results);
    }

    bool operator==(const RequestSearchLocationResponse&) const = default;
};
