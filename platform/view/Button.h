#pragma once

#include <functional>
#include <string>

#include "platform/view/View.h"

namespace platform::view {

// A control that runs `action` when tapped; the whole of its label's frame takes the tap.
// Disabled (`.disabled(true)` above it), it draws dimmed and ignores taps.
View Button(std::function<void()> action, View label);
// A button whose label is the text of a localisation key.
View Button(const char* titleKey, std::function<void()> action);

}  // namespace platform::view
