#pragma once

#include <cstdint>
#include <vector>

#include "platform/net/FormBody.h"

// Cards added to the dashboard of a saved place.
// Every field is sent, in field order, as one pair of the form body.
struct InsertComponents {
    std::int64_t id_location{};
    std::vector<std::int64_t> id_components;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_location", id_location).addIntegerList("id_components", id_components);
        return form;
    }

    bool operator==(const InsertComponents&) const = default;
};
