#pragma once

#include "platform/view/Views.h"
#include "ui/popups/ZephrinCornerStyle.h"

// The card behind a prompt's content: a filled rounded rectangle with a soft
// shadow; corner radius 0, 10 or 30 by corner style.
struct PopupElementBackdrop {
    platform::view::ShapeStyle backgroundFill{};
    ZephrinCornerStyle cornerStyle = ZephrinCornerStyle::rounded;

    static double cornerRadius(ZephrinCornerStyle style);
    platform::view::View body() const;
};
