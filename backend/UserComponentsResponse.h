#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"

// Reply of components_user: the force-upgrade list (the three "force_upgrade_" lists) and one row
// per placed card of every place (the other 33 lists, `id` giving the number of rows). The two groups
// have lengths of their own.
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct UserComponentsResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::vector<std::int64_t>> force_upgrade_id{};
    std::optional<std::vector<std::string>> force_upgrade_version{};
    std::optional<std::vector<std::int64_t>> force_upgrade_build{};
    std::optional<std::vector<std::int64_t>> id{};
    std::optional<std::vector<std::int64_t>> id_user{};
    std::optional<std::vector<std::int64_t>> id_location{};
    std::optional<std::vector<std::int64_t>> id_component{};
    std::optional<std::vector<std::int64_t>> id_components{};
    std::optional<std::vector<std::int64_t>> id_skin{};
    std::optional<std::vector<std::string>> name_en_component{};
    std::optional<std::vector<std::string>> name_it_component{};
    std::optional<std::vector<std::string>> name_es_component{};
    std::optional<std::vector<std::string>> name_fr_component{};
    std::optional<std::vector<std::string>> name_de_component{};
    std::optional<std::vector<std::string>> image_components{};
    std::optional<std::vector<std::string>> name_en_components{};
    std::optional<std::vector<std::string>> name_it_components{};
    std::optional<std::vector<std::string>> name_es_components{};
    std::optional<std::vector<std::string>> name_fr_components{};
    std::optional<std::vector<std::string>> name_de_components{};
    std::optional<std::vector<std::int64_t>> user_components_active{};
    std::optional<std::vector<std::int64_t>> component_order{};
    std::optional<std::vector<std::int64_t>> components_order{};
    std::optional<std::vector<std::string>> last_update{};
    std::optional<std::vector<std::int64_t>> location_active{};
    std::optional<std::vector<std::int64_t>> location_current{};
    std::optional<std::vector<std::int64_t>> location_location_order{};
    std::optional<std::vector<std::string>> location_name{};
    std::optional<std::vector<std::string>> location_name_tag{};
    std::optional<std::vector<std::string>> location_region{};
    std::optional<std::vector<std::string>> location_country{};
    std::optional<std::vector<std::string>> location_timezone_id{};
    std::optional<std::vector<double>> location_utc_offset{};
    std::optional<std::vector<std::string>> location_latitude{};
    std::optional<std::vector<std::string>> location_longitude{};
    std::optional<std::vector<std::string>> location_last_update{};

    // The reply the client makes itself in place of one it cannot use: `response` and exactly one
    // element in each of the 36 lists (0, the empty text, 0.0).
    static UserComponentsResponse placeholder(std::int64_t response) {
        UserComponentsResponse reply;
        reply.response = response;
        reply.force_upgrade_id = std::vector<std::int64_t>{0};
        reply.force_upgrade_version = std::vector<std::string>{""};
        reply.force_upgrade_build = std::vector<std::int64_t>{0};
        reply.id = std::vector<std::int64_t>{0};
        reply.id_user = std::vector<std::int64_t>{0};
        reply.id_location = std::vector<std::int64_t>{0};
        reply.id_component = std::vector<std::int64_t>{0};
        reply.id_components = std::vector<std::int64_t>{0};
        reply.id_skin = std::vector<std::int64_t>{0};
        reply.name_en_component = std::vector<std::string>{""};
        reply.name_it_component = std::vector<std::string>{""};
        reply.name_es_component = std::vector<std::string>{""};
        reply.name_fr_component = std::vector<std::string>{""};
        reply.name_de_component = std::vector<std::string>{""};
        reply.image_components = std::vector<std::string>{""};
        reply.name_en_components = std::vector<std::string>{""};
        reply.name_it_components = std::vector<std::string>{""};
        reply.name_es_components = std::vector<std::string>{""};
        reply.name_fr_components = std::vector<std::string>{""};
        reply.name_de_components = std::vector<std::string>{""};
        reply.user_components_active = std::vector<std::int64_t>{0};
        reply.component_order = std::vector<std::int64_t>{0};
        reply.components_order = std::vector<std::int64_t>{0};
        reply.last_update = std::vector<std::string>{""};
        reply.location_active = std::vector<std::int64_t>{0};
        reply.location_current = std::vector<std::int64_t>{0};
        reply.location_location_order = std::vector<std::int64_t>{0};
        reply.location_name = std::vector<std::string>{""};
        reply.location_name_tag = std::vector<std::string>{""};
        reply.location_region = std::vector<std::string>{""};
        reply.location_country = std::vector<std::string>{""};
        reply.location_timezone_id = std::vector<std::string>{""};
        reply.location_utc_offset = std::vector<double>{0.0};
        reply.location_latitude = std::vector<std::string>{""};
        reply.location_longitude = std::vector<std::string>{""};
        reply.location_last_update = std::vector<std::string>{""};
        return reply;
    }

    static bool decode(platform::json::Object& o, UserComponentsResponse& out) {
        return o.optional("response", out.response) && o.optional("force_upgrade_id", out.force_upgrade_id) &&
               o.optional("force_upgrade_version", out.force_upgrade_version) &&
               o.optional("force_upgrade_build", out.force_upgrade_build) && o.optional("id", out.id) &&
               o.optional("id_user", out.id_user) && o.optional("id_location", out.id_location) &&
               o.optional("id_component", out.id_component) &&
               o.optional("id_components", out.id_components) && o.optional("id_skin", out.id_skin) &&
               o.optional("name_en_component", out.name_en_component) &&
               o.optional("name_it_component", out.name_it_component) &&
               o.optional("name_es_component", out.name_es_component) &&
               o.optional("name_fr_component", out.name_fr_component) &&
               o.optional("name_de_component", out.name_de_component) &&
               o.optional("image_components", out.image_components) &&
               o.optional("name_en_components", out.name_en_components) &&
               o.optional("name_it_components", out.name_it_components) &&
               o.optional("name_es_components", out.name_es_components) &&
               o.optional("name_fr_components", out.name_fr_components) &&
               o.optional("name_de_components", out.name_de_components) &&
               o.optional("user_components_active", out.user_components_active) &&
               o.optional("component_order", out.component_order) &&
               o.optional("components_order", out.components_order) &&
               o.optional("last_update", out.last_update) &&
               o.optional("location_active", out.location_active) &&
               o.optional("location_current", out.location_current) &&
               o.optional("location_location_order", out.location_location_order) &&
               o.optional("location_name", out.location_name) &&
               o.optional("location_name_tag", out.location_name_tag) &&
               o.optional("location_region", out.location_region) &&
               o.optional("location_country", out.location_country) &&
               o.optional("location_timezone_id", out.location_timezone_id) &&
               o.optional("location_utc_offset", out.location_utc_offset) &&
               o.optional("location_latitude", out.location_latitude) &&
               o.optional("location_longitude", out.location_longitude) &&
               o.optional("location_last_update", out.location_last_update);
    }

    bool operator==(const UserComponentsResponse&) const = default;
};
