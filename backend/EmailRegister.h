#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// A new e-mail account from the sign-up fields.
// Every field is sent, in field order, as one pair of the form body.
struct EmailRegister {
    std::string name;
    std::string surname;
    std::string email;
    std::string password;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("name", name)
            .addText("surname", surname)
            .addText("email", email)
            .addText("password", password);
        return form;
    }

    bool operator==(const EmailRegister&) const = default;
};
