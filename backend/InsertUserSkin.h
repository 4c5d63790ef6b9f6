#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// An edition (skin) that the user now owns.
// Every field is sent, in field order, as one pair of the form body.
struct InsertUserSkin {
    std::int64_t id_user{};
    std::int64_t id_skin{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user).addInteger("id_skin", id_skin);
        return form;
    }

    bool operator==(const InsertUserSkin&) const = default;
};
