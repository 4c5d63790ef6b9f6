#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// A sign-in without an account, keyed by the device code.
// Every field is sent, in field order, as one pair of the form body.
struct LaterLogin {
    std::string code;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("code", code);
        return form;
    }

    bool operator==(const LaterLogin&) const = default;
};
