#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordHasher.h"

// One component of the catalogue (a row of `components`): `id_component`
// names its kind, `image` its picture, `name` is in the device language.
struct ComponentsLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> id_component;
    std::optional<std::int64_t> build_active;
    std::optional<std::int64_t> components_order;
    std::optional<std::string> image;
    std::optional<std::string> name;

    friend bool operator==(const ComponentsLocalDB&, const ComponentsLocalDB&) = default;
};

template <>
struct std::hash<ComponentsLocalDB> {
    std::size_t operator()(const ComponentsLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_component)
            .add(r.build_active)
            .add(r.components_order)
            .add(r.image)
            .add(r.name)
            .value();
    }
};
