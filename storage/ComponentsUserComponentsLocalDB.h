#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/UUID.h"
#include "storage/RecordHasher.h"

// One card of the chosen kind on the chosen place, as the editor of that kind's cards lists it.
// Each construction makes a new random `id` (set by the constructor only);
// a copy keeps it.
struct ComponentsUserComponentsLocalDB {
    ComponentsUserComponentsLocalDB(std::int64_t id_components, std::int64_t components_order,
                                    std::string name_en_components, std::string name_it_components,
                                    std::string name_es_components, std::string name_fr_components,
                                    std::string name_de_components)
        : id_components(id_components),
          components_order(components_order),
          name_en_components(std::move(name_en_components)),
          name_it_components(std::move(name_it_components)),
          name_es_components(std::move(name_es_components)),
          name_fr_components(std::move(name_fr_components)),
          name_de_components(std::move(name_de_components)) {}

    platform::core::UUID id;
    std::int64_t id_components;
    std::int64_t components_order;
    std::string name_en_components;
    std::string name_it_components;
    std::string name_es_components;
    std::string name_fr_components;
    std::string name_de_components;

    friend bool operator==(const ComponentsUserComponentsLocalDB& a,
                           const ComponentsUserComponentsLocalDB& b) {
        return sameUUID(a.id, b.id) && a.id_components == b.id_components &&
               a.components_order == b.components_order && a.name_en_components == b.name_en_components &&
               a.name_it_components == b.name_it_components && a.name_es_components == b.name_es_components &&
               a.name_fr_components == b.name_fr_components && a.name_de_components == b.name_de_components;
    }
};

template <>
struct std::hash<ComponentsUserComponentsLocalDB> {
    std::size_t operator()(const ComponentsUserComponentsLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_components)
            .add(r.components_order)
            .add(r.name_en_components)
            .add(r.name_it_components)
            .add(r.name_es_components)
            .add(r.name_fr_components)
            .add(r.name_de_components)
            .value();
    }
};
