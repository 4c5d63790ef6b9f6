#pragma once

#include <memory>

#include "platform/view/Views.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinPacket.h"

// The popup overlay of a view tree: the content at the bottom, the current
// prompt over a dimmed backdrop above it, the current banner on top, and the
// controller in the environment of all three.
struct ZephrinPopupsModifier {
    platform::view::View content{};
    std::shared_ptr<Zephrin> zephrin{};

    platform::view::View body() const;
};

// Creates one controller from the packet's popups and lays the overlay over
// `content`; every screen inside finds the controller as an environment object.
//
//     zephrinPopups(View(ContentView{}), ratingPopUp).environmentObject(store)
platform::view::View zephrinPopups(platform::view::View content, const ZephrinPacket& packet);
