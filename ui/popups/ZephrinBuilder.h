#pragma once

#include <utility>

#include "ui/popups/ZephrinBucket.h"

// Turns popup views, written one after the other, into a registration list.
struct ZephrinBuilder {
    // No popups: three empty lists.
    static ZephrinBucket buildBlock() { return {}; }

    // One popup (the app registers its review prompt this way); more popups
    // are appended in the order given.
    template <typename... Popups>
    requires(sizeof...(Popups) >= 1 && sizeof...(Popups) <= 20) static ZephrinBucket
        buildBlock(Popups... popups) {
        ZephrinBucket bucket;
        (append<Popups>(bucket, std::move(popups)), ...);
        return bucket;
    }

  private:
    template <typename Popup>
    static void append(ZephrinBucket& bucket, Popup popup) {
        bucket.names.push_back(zephrinPopupType<Popup>());
        bucket.types.push_back(ZephrinContentType::of<Popup>());
        bucket.views.push_back(platform::view::View(std::move(popup)));
    }
};
