#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of components_local_add: the status alone (1 added, 0 not added, 2 the cards were there already).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct InsertComponentsLocalResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, InsertComponentsLocalResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const InsertComponentsLocalResponse&) const = default;
};
