#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The deletion of an account; `id` is the user's id and travels under the form key "id_user".
// Every field is sent, in field order, as one pair of the form body.
struct AccountDelete {
    std::int64_t id{};
    std::string email;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id).addText("email", email);
        return form;
    }

    bool operator==(const AccountDelete&) const = default;
};
