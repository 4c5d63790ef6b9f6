#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// A move of one saved place within the list; positions count from 1.
// Every field is sent, in field order, as one pair of the form body.
struct OrderLocation {
    std::int64_t id_user{};
    std::int64_t from_order{};
    std::int64_t to_order{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addInteger("from_order", from_order)
            .addInteger("to_order", to_order);
        return form;
    }

    bool operator==(const OrderLocation&) const = default;
};
