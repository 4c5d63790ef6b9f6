#pragma once

#include "instruments/kit/HourlyPoint.h"

// One hour of the barometer's chart: the forecast pressure in the page's unit.
using ForecastPressureData = HourlyPoint<double>;
