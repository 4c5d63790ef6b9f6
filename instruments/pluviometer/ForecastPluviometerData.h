#pragma once

#include <optional>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of the pluviometer's chart: the forecast precipitation in the page's unit, none
// when the forecast gives none; drawn at 0 until the rise reaches it (`animate`).
struct ForecastPluviometerData {
    platform::core::UUID id;
    platform::core::Date hour;
    std::optional<float> value;
    bool animate = false;

    friend bool operator==(const ForecastPluviometerData&, const ForecastPluviometerData&) = default;
};
