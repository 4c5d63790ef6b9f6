#pragma once

#include <optional>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of an instrument's hourly chart: its identity, the hour, the value in the page's
// unit (none when the forecast gives none: no point is drawn for that hour) and whether the
// rise has reached it (drawn at 0 until then). The instruments whose points are no more than
// this name it after what they plot (`ForecastThermometerData`, `ForecastPressureData`...).
template <typename Value>
struct HourlyPoint {
    platform::core::UUID id;
    platform::core::Date hour;
    std::optional<Value> value;
    bool animate = false;

    friend bool operator==(const HourlyPoint&, const HourlyPoint&) = default;
};
