#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/FormBody.h"

// Cards added to the dashboard of the device position, with its city and coordinates as text.
// Every field is sent, in field order, as one pair of the form body.
struct InsertComponentsLocal {
    std::int64_t id_user{};
    std::vector<std::int64_t> id_components;
    std::string city;
    std::string lat;
    std::string lon;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addIntegerList("id_components", id_components)
            .addText("city", city)
            .addText("lat", lat)
            .addText("lon", lon);
        return form;
    }

    bool operator==(const InsertComponentsLocal&) const = default;
};
