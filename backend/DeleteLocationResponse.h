#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of location_delete: the status alone (1 deleted, 0 not deleted).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct DeleteLocationResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, DeleteLocationResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const DeleteLocationResponse&) const = default;
};
