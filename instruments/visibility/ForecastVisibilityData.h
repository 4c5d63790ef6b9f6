#pragma once

#include "instruments/kit/HourlyPoint.h"

// One hour of the visibility chart: the visibility in the page's unit (kilometres or miles),
// always present on the page's points.
using ForecastVisibilityData = HourlyPoint<double>;
