#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The registration by the sign-in provider: its user identifier, e-mail, given and family name.
// Every field is sent, in field order, as one pair of the form body.
struct AppleRegister {
    std::string apple_user;
    std::string email;
    std::string name;
    std::string surname;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("apple_user", apple_user)
            .addText("email", email)
            .addText("name", name)
            .addText("surname", surname);
        return form;
    }

    bool operator==(const AppleRegister&) const = default;
};
