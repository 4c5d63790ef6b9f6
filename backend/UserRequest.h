#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The profile of one user.
// Every field is sent, in field order, as one pair of the form body.
struct UserRequest {
    std::string os;
    std::int64_t id_user{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("os", os).addInteger("id_user", id_user);
        return form;
    }

    bool operator==(const UserRequest&) const = default;
};
