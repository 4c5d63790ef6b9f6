#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of component_order: the status alone (1 the change was made, 0 it failed).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct OrderComponentUserComponentsResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, OrderComponentUserComponentsResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const OrderComponentUserComponentsResponse&) const = default;
};
