#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordHasher.h"

// One component kind of the catalogue (a row of `component`). The table has
// a name column per language; `name` holds the one of the device language.
struct ComponentLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> build_active;
    std::optional<std::int64_t> component_order;
    std::optional<std::string> name;

    friend bool operator==(const ComponentLocalDB&, const ComponentLocalDB&) = default;
};

template <>
struct std::hash<ComponentLocalDB> {
    std::size_t operator()(const ComponentLocalDB& r) const {
        return RecordHasher().add(r.id).add(r.build_active).add(r.component_order).add(r.name).value();
    }
};
