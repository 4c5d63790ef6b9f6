#pragma once

#include <cstdint>

#include "instruments/kit/HourlyPoint.h"

// One hour of the hygrometer's chart: the relative humidity in percent.
using ForecastHumidityData = HourlyPoint<std::int64_t>;
