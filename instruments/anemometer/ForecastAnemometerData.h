#pragma once

#include <optional>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of the anemometer's chart: the forecast wind speed in the page's unit (the class
// for Beaufort), none when the forecast gives none; drawn at 0 until the rise reaches it.
struct ForecastAnemometerData {
    platform::core::UUID id;
    platform::core::Date hour;
    std::optional<float> value;
    bool animate = false;

    friend bool operator==(const ForecastAnemometerData&, const ForecastAnemometerData&) = default;
};
