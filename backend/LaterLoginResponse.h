#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of login_later: the status (1 success) and the user id.
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct LaterLoginResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::int64_t> id{};

    static bool decode(platform::json::Object& o, LaterLoginResponse& out) {
        return o.optional("response", out.response) && o.optional("id", out.id);
    }

    bool operator==(const LaterLoginResponse&) const = default;
};
