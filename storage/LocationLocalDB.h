#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordHasher.h"

// One saved place (a row of `location`). `current` is 1 for the entry of the
// device position and 0 for a saved place; coordinates are texts.
struct LocationLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> id_user;
    std::optional<std::int64_t> active;
    std::optional<std::int64_t> current;
    std::optional<std::int64_t> location_order;
    std::optional<std::string> name;
    std::optional<std::string> name_tag;
    std::optional<std::string> region;
    std::optional<std::string> country;
    std::optional<std::string> timezone_id;
    std::optional<double> utc_offset;
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;
    std::optional<std::string> last_update;

    friend bool operator==(const LocationLocalDB&, const LocationLocalDB&) = default;
};

template <>
struct std::hash<LocationLocalDB> {
    std::size_t operator()(const LocationLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_user)
            .add(r.active)
            .add(r.current)
            .add(r.location_order)
            .add(r.name)
            .add(r.name_tag)
            .add(r.region)
            .add(r.country)
            .add(r.timezone_id)
            .add(r.utc_offset)
            .add(r.latitude)
            .add(r.longitude)
            .add(r.last_update)
            .value();
    }
};
