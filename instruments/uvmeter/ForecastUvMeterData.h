#pragma once

#include <cstdint>

#include "instruments/kit/HourlyPoint.h"

// One hour of the UV meter's chart: the UV index, 0 at night.
using ForecastUvMeterData = HourlyPoint<std::int64_t>;
