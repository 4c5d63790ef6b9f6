#pragma once

#include "instruments/kit/HourlyPoint.h"

// One hour of the anemometer's chart: the forecast wind speed in the page's unit (the class
// for Beaufort).
using ForecastAnemometerData = HourlyPoint<float>;
