#pragma once

#include <cstdint>
#include <functional>

#include "storage/RecordHasher.h"

// One card placed on a dashboard (one row of `user_components_view`). Its
// identity is the row id, so a card keeps it across reads of the layout;
// the dashboard finds the dragged card and its target by `id`.
struct UserComponentsComponentsLocalDB {
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t current_location = 0;  // 1 on the place of the device position
    std::int64_t id_components = 0;
    std::int64_t id_skin = 0;
    std::int64_t components_order = 0;

    friend bool operator==(const UserComponentsComponentsLocalDB&,
                           const UserComponentsComponentsLocalDB&) = default;
};

template <>
struct std::hash<UserComponentsComponentsLocalDB> {
    std::size_t operator()(const UserComponentsComponentsLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_location)
            .add(r.current_location)
            .add(r.id_components)
            .add(r.id_skin)
            .add(r.components_order)
            .value();
    }
};
