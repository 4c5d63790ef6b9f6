#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The device's push token (lower-case hex) for one user.
// Every field is sent, in field order, as one pair of the form body.
struct InsertUserToken {
    std::int64_t id_user{};
    std::string token;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user).addText("token", token);
        return form;
    }

    bool operator==(const InsertUserToken&) const = default;
};
