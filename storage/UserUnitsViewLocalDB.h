#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "storage/RecordHasher.h"

// One unit choice (a row of `user_units_view`): the category `unit_id` with
// its chosen option `units_id`, and both names in the five languages.
struct UserUnitsViewLocalDB {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> id_user;
    std::optional<std::int64_t> unit_id;
    std::optional<std::string> unit_name_en;
    std::optional<std::string> unit_name_it;
    std::optional<std::string> unit_name_es;
    std::optional<std::string> unit_name_fr;
    std::optional<std::string> unit_name_de;
    std::optional<std::int64_t> units_id;
    std::optional<std::string> units_name_en;
    std::optional<std::string> units_name_it;
    std::optional<std::string> units_name_es;
    std::optional<std::string> units_name_fr;
    std::optional<std::string> units_name_de;
    std::optional<std::string> last_update;

    // The row handed out where no stored choice is available: every number 0,
    // every text empty, all present. 0 is neither a category nor an option.
    static UserUnitsViewLocalDB placeholder() {
        return {0, 0, 0, "", "", "", "", "", 0, "", "", "", "", "", ""};
    }

    friend bool operator==(const UserUnitsViewLocalDB&, const UserUnitsViewLocalDB&) = default;
};

template <>
struct std::hash<UserUnitsViewLocalDB> {
    std::size_t operator()(const UserUnitsViewLocalDB& r) const {
        return RecordHasher()
            .add(r.id)
            .add(r.id_user)
            .add(r.unit_id)
            .add(r.unit_name_en)
            .add(r.unit_name_it)
            .add(r.unit_name_es)
            .add(r.unit_name_fr)
            .add(r.unit_name_de)
            .add(r.units_id)
            .add(r.units_name_en)
            .add(r.units_name_it)
            .add(r.units_name_es)
            .add(r.units_name_fr)
            .add(r.units_name_de)
            .add(r.last_update)
            .value();
    }
};
