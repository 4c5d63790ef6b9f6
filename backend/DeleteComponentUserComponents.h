#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// The removal of one component from a saved place's dashboard.
// Every field is sent, in field order, as one pair of the form body.
struct DeleteComponentUserComponents {
    std::int64_t id_user{};
    std::int64_t id_location{};
    std::int64_t id_component{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addInteger("id_location", id_location)
            .addInteger("id_component", id_component);
        return form;
    }

    bool operator==(const DeleteComponentUserComponents&) const = default;
};
