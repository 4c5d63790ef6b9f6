#pragma once

#include <vector>

#include "instruments/forecast/GaugeData.h"
#include "platform/view/Views.h"

// The coloured bar of one day's temperature range, 5 points high across the width it is
// given, with a white dot at the current temperature when the row carries one. The bar shows
// its slice of one colour scale laid out from `startValueTemperature` (cyan) through teal,
// yellow and orange to `endValueTemperature` (red), so a temperature has the same colour on
// every row; beyond the scale the end colours continue.
//
// A day whose minimum equals its maximum has no width to divide: its bar is drawn in the one
// colour of the scale at that temperature and its dot sits at the bar's start.
struct GaugeView {
    GaugeData gaugeData;
    float startValueTemperature = 0;
    float endValueTemperature = 0;

    // Where `v` lies in the day's range, from 0 to 1: 0 below it (and for a day without
    // width), 1 above it.
    double markerFraction(double v) const;
    // The gradient's end points across the bar, x usually outside 0 ... 1; y is 0.5.
    platform::view::UnitPoint gradientStartPoint() const;
    platform::view::UnitPoint gradientEndPoint() const;
    // Cyan, teal, yellow, orange, red.
    static std::vector<platform::view::Color> gradientColors();
    // The scale's colour at a temperature: the end colours beyond the scale, and in between
    // the blend of the two neighbouring colours.
    platform::view::Color scaleColor(double temperature) const;
    // What the bar is filled with: the gradient, or for a day without width its one colour.
    platform::view::ShapeStyle barStyle() const;

    platform::view::View body() const;
};
