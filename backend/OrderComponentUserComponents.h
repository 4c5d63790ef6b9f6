#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// A move of one component among a place's components; positions count from 1.
// Every field is sent, in field order, as one pair of the form body.
struct OrderComponentUserComponents {
    std::int64_t id_user{};
    std::int64_t id_location{};
    std::int64_t from_order{};
    std::int64_t to_order{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addInteger("id_location", id_location)
            .addInteger("from_order", from_order)
            .addInteger("to_order", to_order);
        return form;
    }

    bool operator==(const OrderComponentUserComponents&) const = default;
};
