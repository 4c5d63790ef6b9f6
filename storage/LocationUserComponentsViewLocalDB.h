#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordHasher.h"

// One saved place with the number of cards on its dashboard (a row of
// `location_user_components_view`): the fields of LocationLocalDB, then the
// count. The saved-place editor finds a place in its list by whole-record
// equality, so the count takes part.
struct LocationUserComponentsViewLocalDB {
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
    std::optional<std::int64_t> user_components_num;

    friend bool operator==(const LocationUserComponentsViewLocalDB&,
                           const LocationUserComponentsViewLocalDB&) = default;
};

template <>
struct std::hash<LocationUserComponentsViewLocalDB> {
    std::size_t operator()(const LocationUserComponentsViewLocalDB& r) const {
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
            .add(r.user_components_num)
            .value();
    }
};
