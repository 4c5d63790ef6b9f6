#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// What the two current-observations cards share around their own content.
namespace observation_card {

// The card: the dark base under a link to `destination` whose label is the face, royal blue
// by day and midnight blue by night (`is_day` reading as the integer 1), holding `column` in
// a vertical stack, in bold white. The type size inside is kept to extra small ... extra extra
// extra large, `onAppear` runs each time the card comes on screen, and everything outside
// `.unredacted()` parts is a placeholder while the weather has not loaded.
platform::view::View card(const std::string& is_day, std::vector<platform::view::View> column,
                          platform::view::View destination, bool isWeatherLoaded,
                          std::function<void()> onAppear);

// The header block: the card's icon, its localised title and the green dot, with the default
// padding, never drawn as a placeholder.
platform::view::View header(const char* icon, const char* titleKey, const LayoutSettings& layout);

// The condition icon, scaled to fit the room it is given, beside a column of the temperature
// (large title) over `smaller` texts (subheadline), each in a row of its own.
platform::view::View summary(const std::string& icon, const std::string& currentText,
                             const std::vector<std::string>& smaller, const LayoutSettings& layout);

// The condition text (body) in a row of its own.
platform::view::View conditionRow(const std::string& condition, const LayoutSettings& layout);

// How far the cards' texts shrink where the card has no room for their lines.
inline constexpr double kTextMinimumScale = 0.5;

// A text that wraps in the width it is given and takes the height of its lines; where the card
// has no room for them (the largest text steps), it shrinks, down to `kTextMinimumScale`.
platform::view::View fitting(platform::view::View text);

}  // namespace observation_card
