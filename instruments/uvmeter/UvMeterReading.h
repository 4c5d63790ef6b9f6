#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/view/Color.h"

// What a UV meter tile shows for the place's UV index text: the needle's angle, the band's
// colour (the standard drawing colours the number), the band's text key and the number as the
// tile writes it. The index is a whole number, written with an optional sign and nothing else;
// any other text, and a negative index (the services' "-1" for no data), is no reading: the
// needle rests at the scale's start without turning, no colour, no band, "-" for the number.
// An index past the scale's end (11 on both dials) is drawn at that end.
struct UvMeterReading {
    std::optional<double> angle;
    std::optional<platform::view::Color> colour;  // none: the number stays white
    std::string descriptionKey;                   // empty without a band
    std::string value;

    // The standard dial: 30 degrees an index step, 11 and above at 330 degrees; five bands
    // (0 to 2, 3 to 5, 6 and 7, 8 to 10, 11 and above).
    static UvMeterReading standard(const std::string& current);
    // The Tessor dial: the marks at 23, 45, 67 ... 248 degrees, 11 and above at 248; its own
    // five bands (up to 3, 4, 5, 6 and 7, 8 and above).
    static UvMeterReading tessor(const std::string& current);

    // The index, none for any text that is not a whole number of 0 or more.
    static std::optional<std::int64_t> index(std::string_view current);
};

// The colour of a UV band, as the dial's number and the chart's bars use it: light cyan for 0
// to 2, yellow for 3 to 5, orange for 6 and 7, pink-red for 8 to 10, purple from 11; the
// accent colour below 0.
platform::view::Color uvIndexColor(std::int64_t index);
