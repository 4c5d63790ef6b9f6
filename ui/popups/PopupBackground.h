#pragma once

#include "platform/view/Views.h"

// The dimmed screen behind the current prompt: black at 30 % over everything.
// A tap on it sends the controller's `backgroundWasTapped`, which every prompt
// frame on screen turns into its background-tap action.
struct PopupBackground {
    platform::view::View body(platform::view::Context& context) const;
};
