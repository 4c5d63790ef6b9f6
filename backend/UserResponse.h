#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// Reply of user: the profile; `user_active` is the account's active flag.
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct UserResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::int64_t> user_id{};
    std::optional<std::string> user_email{};
    std::optional<std::string> user_name{};
    std::optional<std::string> user_surname{};
    std::optional<std::int64_t> user_active{};

    static bool decode(platform::json::Object& o, UserResponse& out) {
        return o.optional("response", out.response) && o.optional("user_id", out.user_id) &&
               o.optional("user_email", out.user_email) && o.optional("user_name", out.user_name) &&
               o.optional("user_surname", out.user_surname) && o.optional("user_active", out.user_active);
    }

    bool operator==(const UserResponse&) const = default;
};
