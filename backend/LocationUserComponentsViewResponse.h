#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Object.h"

// Reply of location_components_num: the lists of `LocationResponse` and the number of components
// placed on each place. Status 2: the user has no saved place.
// Every field is optional and read from the JSON key of its own name: a missing key or null leaves it
// empty, a value of another JSON type fails the whole reply, other keys are ignored.
struct LocationUserComponentsViewResponse {
    std::optional<std::int64_t> response{};
    std::optional<std::vector<std::int64_t>> location_id{};
    std::optional<std::vector<std::int64_t>> location_id_user{};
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
    std::optional<std::vector<std::int64_t>> location_user_components_num{};

    // The reply the client makes itself in place of one it cannot use: `response` and exactly one
    // element in each of the 15 lists (0, the empty text, 0.0).
    static LocationUserComponentsViewResponse placeholder(std::int64_t response) {
        LocationUserComponentsViewResponse reply;
        reply.response = response;
        reply.location_id = std::vector<std::int64_t>{0};
        reply.location_id_user = std::vector<std::int64_t>{0};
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
        reply.location_user_components_num = std::vector<std::int64_t>{0};
        return reply;
    }

    static bool decode(platform::json::Object& o, LocationUserComponentsViewResponse& out) {
        return o.optional("response", out.response) && o.optional("location_id", out.location_id) &&
               o.optional("location_id_user", out.location_id_user) &&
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
               o.optional("location_last_update", out.location_last_update) &&
               o.optional("location_user_components_num", out.location_user_components_num);
    }

    bool operator==(const LocationUserComponentsViewResponse&) const = default;
};
