#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One row of the `user` table: the signed-in user's profile. Identity is `id`;
// the record has no equality.
struct UserLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> surname;
    std::optional<std::int64_t> active;
};
