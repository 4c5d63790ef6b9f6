#pragma once

#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// What the observation and forecast cards of the dashboard share: the dark rounded card, the
// header row (the card's icon, its localised name and a green dot) and the rule by which their
// texts take their size from the app's text-size preference.
namespace dashboard_card {

// The card colour, 59, 75, 83.
inline constexpr std::uint32_t kCardColour = 0x3B4B53;

// The platform's text style when the preference follows the system's text size, else the
// system font at the point size the app's own step gives that style.
platform::view::Font font(const LayoutSettings& layout, platform::view::TextStyle style);

// A rounded rectangle of radius 12 with continuous corners in the card colour.
platform::view::View background();

struct Header {
    std::string icon;      // asset name, drawn 20 x 20 with its colours inverted
    std::string titleKey;  // looked up with the comment "components"
    bool oneLine = false;  // the forecast cards keep the name on one line, shrinking it to half first
    bool dot = true;       // the green dot at the trailing end
};

// The header row in bold white footnote text, without padding of its own.
platform::view::View header(const Header& header, const LayoutSettings& layout);

}  // namespace dashboard_card
