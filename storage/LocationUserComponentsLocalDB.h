#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A saved place as the dashboard layout names it (rows of
// `user_components_view` whose `location_current` is 0). Identity is `id`;
// no equality.
struct LocationUserComponentsLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> id_location;
    std::optional<std::string> location_name;
};
