#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The place of the device position as the dashboard layout names it (rows of
// `user_components_view` whose `location_current` is 1). Identity is `id`;
// no equality.
struct LocationLocalUserComponentsLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> id_location;
    std::optional<std::string> location_name;
};
