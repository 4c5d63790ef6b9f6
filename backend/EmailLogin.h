#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// An e-mail sign-in.
// Every field is sent, in field order, as one pair of the form body.
struct EmailLogin {
    std::string email;
    std::string password;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("email", email).addText("password", password);
        return form;
    }

    bool operator==(const EmailLogin&) const = default;
};
