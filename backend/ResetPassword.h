#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// A password recovery for an e-mail address.
// Every field is sent, in field order, as one pair of the form body.
struct ResetPassword {
    std::string email;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("email", email);
        return form;
    }

    bool operator==(const ResetPassword&) const = default;
};
