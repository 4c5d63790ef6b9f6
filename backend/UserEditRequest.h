#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// A new name and surname for one user.
// Every field is sent, in field order, as one pair of the form body.
struct UserEditRequest {
    std::int64_t id_user{};
    std::string name;
    std::string surname;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user).addText("name", name).addText("surname", surname);
        return form;
    }

    bool operator==(const UserEditRequest&) const = default;
};
