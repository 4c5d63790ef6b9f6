#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// A new saved place from a place-search result; `utc_offset` in hours, the coordinates as text.
// `lat` and `lon` travel under the form keys "latitude" and "longitude".
// Every field is sent, in field order, as one pair of the form body.
struct InsertLocation {
    std::int64_t id_user{};
    std::string name;
    std::string region;
    std::string country;
    std::string timezone_id;
    double utc_offset{};
    std::string lat;
    std::string lon;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addText("name", name)
            .addText("region", region)
            .addText("country", country)
            .addText("timezone_id", timezone_id)
            .addNumber("utc_offset", utc_offset)
            .addText("latitude", lat)
            .addText("longitude", lon);
        return form;
    }

    bool operator==(const InsertLocation&) const = default;
};
