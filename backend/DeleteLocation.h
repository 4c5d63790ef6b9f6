#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// The removal of one saved place.
// Every field is sent, in field order, as one pair of the form body.
struct DeleteLocation {
    std::int64_t id_user{};
    std::int64_t id_location{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user).addInteger("id_location", id_location);
        return form;
    }

    bool operator==(const DeleteLocation&) const = default;
};
