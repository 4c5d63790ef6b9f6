#pragma once

#include <string>

#include "instruments/forecast/GaugeData.h"
#include "platform/view/Views.h"

// One forecast day's temperature range: its lowest temperature on the left and its highest on
// the right, both in whole degrees, and between them a faint track for the range of all the
// days listed together, on which the day's coloured bar (GaugeView) covers the day's part.
// The labels take the font of their surroundings, in white.
struct GaugeRow {
    GaugeData gaugeData;
    float startValueTemperature = 0;
    float endValueTemperature = 0;

    // Where the day's bar begins on the track and how wide it is, as parts of the track's
    // width. Days listed with no spread between them all start at 0 with no width.
    double barStartFraction() const;
    double barWidthFraction() const;

    // A bound truncated toward zero into the localisable "%lld°" (12.9 gives "12°", -3.7
    // gives "-3°"); a bound that is no finite whole number of 64 bits gives an empty text.
    static std::string label(double bound);

    platform::view::View body() const;
};
