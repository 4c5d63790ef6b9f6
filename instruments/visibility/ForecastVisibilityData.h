#pragma once

#include <optional>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of the visibility chart: the visibility in the page's unit (kilometres or miles),
// always present on the page's points; drawn at 0 until the rise reaches it (`animate`).
struct ForecastVisibilityData {
    platform::core::UUID id;
    platform::core::Date hour;
    std::optional<double> value;
    bool animate = false;

    friend bool operator==(const ForecastVisibilityData&, const ForecastVisibilityData&) = default;
};
