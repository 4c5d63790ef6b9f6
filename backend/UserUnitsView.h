#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// The unit choices of one user.
// Every field is sent, in field order, as one pair of the form body.
struct UserUnitsView {
    std::int64_t id_user{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user);
        return form;
    }

    bool operator==(const UserUnitsView&) const = default;
};
