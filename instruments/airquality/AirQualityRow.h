#pragma once

#include "instruments/airquality/AirQualityData.h"
#include "platform/view/Views.h"
#include "ui/GaugeBackgroundView.h"

// The faint capsule under an air-quality track: the forecast gauge's own.
using AirQualityBackgroundView = GaugeBackgroundView;

// A whole air-quality scale: the faint background across the width, and on it the coloured
// track (AirQualityView) over the part of the scale its range covers.
struct AirQualityRow {
    AirQualityData airQualityData;
    float startValueTemperature = 0;
    float endValueTemperature = 0;

    // Where the track begins and how wide it is, as parts of the row's width.
    double trackStartRatio() const;
    double trackWidthRatio() const;

    platform::view::View body() const;
};
