#pragma once

#include <string>

#include "platform/view/Views.h"

// A prompt's headline: the text as given, 21 points bold rounded, centred line
// by line, at most `lineLimit` lines.
struct PopupElementHeadlineText {
    std::string text{};
    platform::view::Color color{};
    int lineLimit = 4;

    platform::view::View body() const;
};
