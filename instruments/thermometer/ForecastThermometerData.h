#pragma once

#include <cstdint>

#include "instruments/kit/HourlyPoint.h"

// One hour of the thermometer's chart: the temperature in the page's unit, cut toward zero
// to a whole number.
using ForecastThermometerData = HourlyPoint<std::int64_t>;
