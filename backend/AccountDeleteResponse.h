#pragma once

#include <cstdint>
#include <optional>

#include "platform/json/Object.h"

// Reply of account_delete: the status alone (1 the account was deleted, 0 it was not).
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct AccountDeleteResponse {
    std::optional<std::int64_t> response{};

    static bool decode(platform::json::Object& o, AccountDeleteResponse& out) {
        return o.optional("response", out.response);
    }

    bool operator==(const AccountDeleteResponse&) const = default;
};
