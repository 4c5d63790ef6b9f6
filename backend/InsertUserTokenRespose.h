#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of token_user_add: the status alone (0, 1 or 2, which the app only logs; the name is spelt so).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct InsertUserTokenRespose {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, InsertUserTokenRespose& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const InsertUserTokenRespose&) const = default;
};
