#pragma once

#include <string>
#include <vector>

#include "platform/view/Views.h"

// The look the unit pages share: texts in the adaptive text colour, either at
// the platform's text size or at the headline size of the app's own size
// step, rows on a grouped card, the platform text size kept to the seven
// standard sizes.
struct UnitPageStyle {
    // A page text: `systemTextSize` leaves the size to the platform.
    static platform::view::View label(std::string text, bool systemTextSize, float step);
    static platform::view::View label(std::string text, bool systemTextSize, float step,
                                      const platform::view::Color& color);
    // The rows on one inset grouped card, at the top of the page; each row, its insets too,
    // answers a click as its one control does, as a list's rows do.
    static platform::view::View groupedList(std::vector<platform::view::View> rows);
};
