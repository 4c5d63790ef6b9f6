#pragma once

#include "platform/view/Views.h"

// The spinner a loading button shows in place of its label, framed 50 by 50
// points. The view layer has no spinning indicator yet, so it draws a still
// ring in `color`.
struct PopupElementLoadingIndicator {
    platform::view::Color color = platform::view::Color::white();
    bool animate = true;

    platform::view::View body() const;
};
