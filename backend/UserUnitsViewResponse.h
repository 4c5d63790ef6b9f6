#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"

// Reply of units_user: one row per measurement category with the option chosen for it, one list
// per column; `id` gives the number of rows. The request says "id_unit"/"id_units", the reply
// "unit_id"/"units_id".
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct UserUnitsViewResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::vector<std::int64_t>> id{};
    std::optional<std::vector<std::int64_t>> id_user{};
    std::optional<std::vector<std::int64_t>> unit_id{};
    std::optional<std::vector<std::string>> unit_name_en{};
    std::optional<std::vector<std::string>> unit_name_it{};
    std::optional<std::vector<std::string>> unit_name_es{};
    std::optional<std::vector<std::string>> unit_name_fr{};
    std::optional<std::vector<std::string>> unit_name_de{};
    std::optional<std::vector<std::int64_t>> units_id{};
    std::optional<std::vector<std::string>> units_name_en{};
    std::optional<std::vector<std::string>> units_name_it{};
    std::optional<std::vector<std::string>> units_name_es{};
    std::optional<std::vector<std::string>> units_name_fr{};
    std::optional<std::vector<std::string>> units_name_de{};
    std::optional<std::vector<std::string>> last_update{};

    // The reply the client makes itself in place of one it cannot use: `response` and exactly one
    // element in each of the 15 lists (0, the empty text, 0.0).
    static UserUnitsViewResponse placeholder(std::int64_t response) {
        UserUnitsViewResponse reply;
        reply.response = response;
        reply.id = std::vector<std::int64_t>{0};
        reply.id_user = std::vector<std::int64_t>{0};
        reply.unit_id = std::vector<std::int64_t>{0};
        reply.unit_name_en = std::vector<std::string>{""};
        reply.unit_name_it = std::vector<std::string>{""};
        reply.unit_name_es = std::vector<std::string>{""};
        reply.unit_name_fr = std::vector<std::string>{""};
        reply.unit_name_de = std::vector<std::string>{""};
        reply.units_id = std::vector<std::int64_t>{0};
        reply.units_name_en = std::vector<std::string>{""};
        reply.units_name_it = std::vector<std::string>{""};
        reply.units_name_es = std::vector<std::string>{""};
        reply.units_name_fr = std::vector<std::string>{""};
        reply.units_name_de = std::vector<std::string>{""};
        reply.last_update = std::vector<std::string>{""};
        return reply;
    }

    static bool decode(platform::json::Object& o, UserUnitsViewResponse& out) {
        return o.optional("response", out.response) && o.optional("id", out.id) &&
               o.optional("id_user", out.id_user) && o.optional("unit_id", out.unit_id) &&
               o.optional("unit_name_en", out.unit_name_en) && o.optional("unit_name_it", out.unit_name_it) &&
               o.optional("unit_name_es", out.unit_name_es) && o.optional("unit_name_fr", out.unit_name_fr) &&
               o.optional("unit_name_de", out.unit_name_de) && o.optional("units_id", out.units_id) &&
               o.optional("units_name_en", out.units_name_en) &&
               o.optional("units_name_it", out.units_name_it) &&
               o.optional("units_name_es", out.units_name_es) &&
               o.optional("units_name_fr", out.units_name_fr) &&
               o.optional("units_name_de", out.units_name_de) && o.optional("last_update", out.last_update);
    }

    bool operator==(const UserUnitsViewResponse&) const = default;
};
