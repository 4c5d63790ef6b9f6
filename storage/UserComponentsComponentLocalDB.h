#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/UUID.h"
#include "storage/RecordHasher.h"
#include "storage/UserComponentsComponentsLocalDB.h"

// One component kind placed on one place, holding the cards of that kind on
// that place. Each construction makes a new random `id`, so a record from one
// read of the layout never equals one from another read; a copy keeps the id.
// `id` is set by the constructor only.
struct UserComponentsComponentLocalDB {
    UserComponentsComponentLocalDB(std::int64_t id_component, std::int64_t component_order,
                                   std::string name_en_component, std::string name_it_component,
                                   std::string name_es_component, std::string name_fr_component,
                                   std::string name_de_component, std::string name_current_lang_component,
                                   std::string location_latitude, std::string location_longitude,
                                   std::vector<UserComponentsComponentsLocalDB> components = {})
        : id_component(id_component),
          component_order(component_order),
          name_en_component(std::move(name_en_component)),
          name_it_component(std::move(name_it_component)),
          name_es_component(std::move(name_es_component)),
          name_fr_component(std::move(name_fr_component)),
          name_de_component(std::move(name_de_component)),
          name_current_lang_component(std::move(name_current_lang_component)),
          location_latitude(std::move(location_latitude)),
          location_longitude(std::move(location_longitude)),
          components(std::move(components)) {}

    platform::core::UUID id;
    std::int64_t id_component;
    std::int64_t component_order;
    std::string name_en_component;
    std::string name_it_component;
    std::string name_es_component;
    std::string name_fr_component;
    std::string name_de_component;
    // The kind's name in the device language; empty for a language the
    // backend has no column for.
    std::string name_current_lang_component;
    std::string location_latitude;
    std::string location_longitude;
    std::vector<UserComponentsComponentsLocalDB> components;

    friend bool operator==(const UserComponentsComponentLocalDB& a, const UserComponentsComponentLocalDB& b) {
        return sameUUID(a.id, b.id) && a.id_component == b.id_component &&
               a.component_order == b.component_order && a.name_en_component == b.name_en_component &&
               a.name_it_component == b.name_it_component && a.name_es_component == b.name_es_component &&
               a.name_fr_component == b.name_fr_component && a.name_de_component == b.name_de_component &&
               a.name_current_lang_component == b.name_current_lang_component &&
               a.location_latitude == b.location_latitude && a.location_longitude == b.location_longitude &&
               a.components == b.components;
    }
};

template <>
struct std::hash<UserComponentsComponentLocalDB> {
    std::size_t operator()(const UserComponentsComponentLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_component)
            .add(r.component_order)
            .add(r.name_en_component)
            .add(r.name_it_component)
            .add(r.name_es_component)
            .add(r.name_fr_component)
            .add(r.name_de_component)
            .add(r.name_current_lang_component)
            .add(r.location_latitude)
            .add(r.location_longitude)
            .add(r.components)
            .value();
    }
};
