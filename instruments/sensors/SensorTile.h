#pragma once

#include <functional>
#include <string>

#include "instruments/kit/TileFonts.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"

// The frame the eight compact sensor tiles share: the dark card with the instrument tile's
// header (the sensor's icon and name, the green dot), a value line (title 3) between two
// spacers and a padded bottom line (footnote), both bold and white. Around it the tile's
// modifiers: the type size clamp, the reading each time it comes on screen, placeholders in
// place of the two lines while the weather loads. A tap opens the sensor's about page with the
// sensor's name as its title.
namespace sensor_tile {

struct Sensor {
    const char* icon;     // "components_components_temperature.png"
    const char* nameKey;  // "components_temperature", looked up with the comment "components"
};

// A line's text in the frame's style for `style`, on one line: where the tile has no room for it
// (the largest text steps), it shrinks, down to the tiles' minimum scale, rather than wrapping
// onto a second line that would push the card past its frame.
platform::view::View line(const std::string& text, platform::view::TextStyle style, const TileFonts& fonts);

platform::view::View tile(const Sensor& sensor, const TileFonts& fonts, platform::view::View valueLine,
                          platform::view::View bottomLine, platform::view::View aboutPage,
                          bool isWeatherLoaded, std::string readingInputs, std::function<void()> update,
                          std::shared_ptr<UserUnitsViewModel> units = nullptr);

}  // namespace sensor_tile
