#pragma once

#include <vector>

#include "instruments/airquality/AirQualityData.h"
#include "platform/view/Views.h"

// The coloured track of an air-quality scale, 5 points high across the width it is given: a
// gradient from blue through green, yellow, orange, red and purple to maroon laid out from
// `startValueTemperature` to `endValueTemperature`, with a small black dot at the record's
// value. The dot's leading edge runs from the track's start (at or below its minimum) to 5
// points short of its end (at or above its maximum), so it never leaves the track.
struct AirQualityView {
    AirQualityData airQualityData;
    float startValueTemperature = 0;
    float endValueTemperature = 0;

    static constexpr double kHeight = 5;

    // Where `value` lies along the track, 0 to 1, held at the ends.
    double airQualityPosition(double value) const;
    // The dot's leading edge on a track `width` points wide.
    double markerOffset(double width, double value) const;
    platform::view::UnitPoint gradientStartPoint() const;
    platform::view::UnitPoint gradientEndPoint() const;
    static std::vector<platform::view::Color> airQualityGradientColors();

    platform::view::View body() const;
};
