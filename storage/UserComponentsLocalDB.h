#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/UUID.h"
#include "storage/RecordHasher.h"
#include "storage/UserComponentsComponentLocalDB.h"

// One place's dashboard: the component kinds placed on it, each with its
// cards. Each construction makes a new random `id`; a copy keeps it. `id` and
// `id_location` are set by the constructor only.
struct UserComponentsLocalDB {
    UserComponentsLocalDB(std::int64_t id_location, std::string location_latitude,
                          std::string location_longitude,
                          std::vector<UserComponentsComponentLocalDB> component)
        : id_location(id_location),
          location_latitude(std::move(location_latitude)),
          location_longitude(std::move(location_longitude)),
          component(std::move(component)) {}

    platform::core::UUID id;
    std::int64_t id_location;
    std::string location_latitude;
    std::string location_longitude;
    std::vector<UserComponentsComponentLocalDB> component;

    friend bool operator==(const UserComponentsLocalDB& a, const UserComponentsLocalDB& b) {
        return sameUUID(a.id, b.id) && a.id_location == b.id_location &&
               a.location_latitude == b.location_latitude && a.location_longitude == b.location_longitude &&
               a.component == b.component;
    }
};

template <>
struct std::hash<UserComponentsLocalDB> {
    std::size_t operator()(const UserComponentsLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_location)
            .add(r.location_latitude)
            .add(r.location_longitude)
            .add(r.component)
            .value();
    }
};
