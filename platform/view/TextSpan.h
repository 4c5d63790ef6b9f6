#pragma once

#include <optional>

#include "platform/view/Color.h"

namespace platform::view {

// A part of a text drawn otherwise than the rest: the bytes [first, end), in a colour of their
// own (the environment's foreground colour when none), underlined or not. It changes no size.
struct TextSpan {
    int first = 0, end = 0;
    std::optional<Color::Components> color;
    bool underline = false;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

}  // namespace platform::view
