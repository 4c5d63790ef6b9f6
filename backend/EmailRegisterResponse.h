#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of register: the status alone (1 registered, 0 not registered, 2 the e-mail is registered already).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct EmailRegisterResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, EmailRegisterResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const EmailRegisterResponse&) const = default;
};
