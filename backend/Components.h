#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The component catalogue; `os` is the platform text ("iOS").
// Every field is sent, in field order, as one pair of the form body.
struct Components {
    std::string os;

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("os", os);
        return form;
    }

    bool operator==(const Components&) const = default;
};
