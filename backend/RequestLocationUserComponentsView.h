#pragma once

#include <cstdint>
#include <string>

#include "platform/net/FormBody.h"

// The saved places of one user with their component counts.
// Every field is sent, in field order, as one pair of the form body.
struct RequestLocationUserComponentsView {
    std::string os;
    std::int64_t id_user{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addText("os", os).addInteger("id_user", id_user);
        return form;
    }

    bool operator==(const RequestLocationUserComponentsView&) const = default;
};
