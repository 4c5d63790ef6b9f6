#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "instruments/kit/TileFonts.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"

// The parts every instrument tile of the dashboard is made of: the dark card, the header row
// (icon, the instrument's name, the green dot), and the tile around its label: the platform's
// text size kept to the seven standard sizes, the tile's reading computed each time it comes
// on screen, and placeholders in place of everything but the header while the place's weather
// is still loading.
namespace instrument_tile {

// The colour of the dark card, 59, 75, 83.
inline constexpr std::uint32_t kCardColour = 0x3B4B53;
// The header icon and the dot.
inline constexpr double kIconSide = 20;
inline constexpr double kDotSide = 15;

struct Header {
    std::string icon;        // asset name, "components_components_thermometer"
    std::string titleKey;    // "components_thermometer", looked up with the comment "components"
    bool invertIcon = true;  // the dark card inverts the icon; an edition's light art keeps it
    platform::view::Color textColor = platform::view::Color::white();
    bool dot = true;  // a sample in a detail page has none
};

// The rounded card, radius 12 with continuous corners, in the card colour.
platform::view::View cardBackground();

// The header row with the platform's default margin, exempt from the placeholder redaction.
platform::view::View header(const Header& header, const TileFonts& fonts);

// The tile: `background` below `label`, which is a navigation link to `destination` when one
// is given, with the tile's modifiers in their order: the type size clamp, the reading
// (`update`) each time the tile comes on screen, and the redaction while `isWeatherLoaded` is
// false. The dashboard keeps a card while its place's weather comes, so the reading also runs
// again when `readingInputs` (the texts it is read from) change: no value stays on screen from
// the placeholders or an earlier reading. `destination` is only described: the page is built
// when the link is followed. A tile that reads the user's units in its reading gives its unit
// model (`units`): a new reading uses the units read last, unless a choice was stored since,
// and the tile coming on screen reads them again.
platform::view::View tile(platform::view::View background, platform::view::View label,
                          std::optional<platform::view::View> destination, bool isWeatherLoaded,
                          std::string readingInputs, std::function<void()> update,
                          std::shared_ptr<UserUnitsViewModel> units = nullptr);

// A detail page as a tile's destination: the navigation bar shown, the instrument's name
// (`titleKey`, comment "components") as its inline title.
platform::view::View detailDestination(platform::view::View page, const std::string& titleKey);

// How far a tile's texts shrink to keep their words whole and to stay inside the card.
inline constexpr double kTextMinimumScale = 0.5;
// The smallest size, in points, a tile draws a caption at (a label beside a reading): a text
// that would shrink below it takes another line or more of the card's room instead.
inline constexpr double kCaptionMinimum = 8;

// `text` with each number (or the no-data "-") joined to the word after it by a no-break space
// (U+00A0), so that a line that wraps never parts a number from its unit: "10 km", "11 hours
// 10 min", "- mBar".
std::string keepingUnits(const std::string& text);

// A line of a tile's reading: `text` in `style` at the tile's fonts, bold, in `colour` (white
// unless given), centred, wrapping between words but never between a number and the word after
// it (`keepingUnits`); where the card has no room for its lines or for a word, it shrinks (down
// to `kTextMinimumScale`).
platform::view::View textLine(const std::string& text, platform::view::TextStyle style,
                              const TileFonts& fonts,
                              const platform::view::Color& colour = platform::view::Color::white());

}  // namespace instrument_tile
