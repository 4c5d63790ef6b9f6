#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of recovery: the status alone (1 an account has this address, 0 none has).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct ResetPasswordResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, ResetPasswordResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const ResetPasswordResponse&) const = default;
};
