#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// The removal of one item (`id_components`, a single card id) from a component.
// Every field is sent, in field order, as one pair of the form body.
struct DeleteComponentsUserComponents {
    std::int64_t id_user{};
    std::int64_t id_location{};
    std::int64_t id_component{};
    std::int64_t id_components{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user", id_user)
            .addInteger("id_location", id_location)
            .addInteger("id_component", id_component)
            .addInteger("id_components", id_components);
        return form;
    }

    bool operator==(const DeleteComponentsUserComponents&) const = default;
};
