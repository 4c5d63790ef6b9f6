#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// One new unit choice: `id_unit` the category, `id_units` the option.
// Every field is sent, in field order, as one pair of the form body.
struct UserUnitsViewUpdate {
    std::int64_t id_user{};
    std::int64_t id_unit{};
    std::int64_t id_units{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user).addInteger("id_unit", id_unit).addInteger("id_units", id_units);
        return form;
    }

    bool operator==(const UserUnitsViewUpdate&) const = default;
};
