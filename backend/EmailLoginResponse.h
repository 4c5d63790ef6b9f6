#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// Reply of login: 1 signed in, 0 refused, 2 account not active.
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct EmailLoginResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::int64_t> id{};
    std::optional<std::string> email{};
    std::optional<std::string> name{};
    std::optional<std::string> surname{};

    static bool decode(platform::json::Object& o, EmailLoginResponse& out) {
        return o.optional("response", out.response) && o.optional("id", out.id) &&
               o.optional("email", out.email) && o.optional("name", out.name) &&
               o.optional("surname", out.surname);
    }

    bool operator==(const EmailLoginResponse&) const = default;
};
