#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/UUID.h"
#include "storage/RecordHasher.h"

// One component kind placed on the chosen place, as the editor of that place's components lists it.
// Each construction makes a new random `id` (set by the constructor only);
// a copy keeps it.
struct ComponentUserComponentsLocalDB {
    ComponentUserComponentsLocalDB(std::int64_t id_component, std::int64_t component_order,
                                   std::string name_en_component, std::string name_it_component,
                                   std::string name_es_component, std::string name_fr_component,
                                   std::string name_de_component)
        : id_component(id_component),
          component_order(component_order),
          name_en_component(std::move(name_en_component)),
          name_it_component(std::move(name_it_component)),
          name_es_component(std::move(name_es_component)),
          name_fr_component(std::move(name_fr_component)),
          name_de_component(std::move(name_de_component)) {}

    platform::core::UUID id;
    std::int64_t id_component;
    std::int64_t component_order;
    std::string name_en_component;
    std::string name_it_component;
    std::string name_es_component;
    std::string name_fr_component;
    std::string name_de_component;

    friend bool operator==(const ComponentUserComponentsLocalDB& a, const ComponentUserComponentsLocalDB& b) {
        return sameUUID(a.id, b.id) && a.id_component == b.id_component &&
               a.component_order == b.component_order && a.name_en_component == b.name_en_component &&
               a.name_it_component == b.name_it_component && a.name_es_component == b.name_es_component &&
               a.name_fr_component == b.name_fr_component && a.name_de_component == b.name_de_component;
    }
};

template <>
struct std::hash<ComponentUserComponentsLocalDB> {
    std::size_t operator()(const ComponentUserComponentsLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_component)
            .add(r.component_order)
            .add(r.name_en_component)
            .add(r.name_it_component)
            .add(r.name_es_component)
            .add(r.name_fr_component)
            .add(r.name_de_component)
            .value();
    }
};
