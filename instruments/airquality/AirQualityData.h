#pragma once

#include "instruments/forecast/GaugeData.h"

// One air-quality scale: the whole scale (`minimunValue` ... `maximimValue`), the part of it the
// coloured track covers (`minimunTrackValue` ... `maximimTrackValue`) and the value marked on
// the track, none for no marker: the same record as a forecast day's temperature range.
using AirQualityData = GaugeData;
