#pragma once

#include <cstdint>

#include "platform/net/FormBody.h"

// The skin of one placed card; `id` is the card's layout row id and travels under the form
// key "id_user_components". `id_skin` 0 is the standard drawing.
// Every field is sent, in field order, as one pair of the form body.
struct UpdateSkinUserComponents {
    std::int64_t id{};
    std::int64_t id_skin{};

    platform::net::FormBody formBody() const {
        platform::net::FormBody form;
        form.addInteger("id_user_components", id).addInteger("id_skin", id_skin);
        return form;
    }

    bool operator==(const UpdateSkinUserComponents&) const = default;
};
