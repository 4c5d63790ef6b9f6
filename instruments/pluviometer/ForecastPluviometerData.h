#pragma once

#include "instruments/kit/HourlyPoint.h"

// One hour of the pluviometer's chart: the forecast precipitation in the page's unit.
using ForecastPluviometerData = HourlyPoint<float>;
