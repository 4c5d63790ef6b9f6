#pragma once

#include <vector>

#include "platform/view/Geometry.h"
#include "platform/view/Path.h"

// The water of the pluviometer's vessel: the area under one period of a sine line across the
// rectangle, its level at `percent` (a fraction of the height, 0 to 1 in range), its amplitude
// 1.5 % of the height, shifted by the phase `offset` in degrees. Animating the phase from 0 to
// 360 moves the wave by one period.
struct Wave {
    double offset = 0;   // degrees
    double percent = 0;  // fraction

    // The water line for a width and a height: 73 points for a whole number of degrees, from
    // the left edge to the right one.
    static std::vector<platform::view::Point> line(double offsetDegrees, double percent, double width,
                                                   double height);
    // Where the water stands without the wave: 0.9512 of the height at 0, half at 0.5, 0.0488
    // at 1.
    static double level(double percent, double height);

    platform::view::Path path(const platform::view::Rect& rect) const;
    std::vector<double> animatableData() const { return {offset}; }
    void setAnimatableData(const std::vector<double>& data) {
        if (!data.empty()) offset = data[0];
    }
};
