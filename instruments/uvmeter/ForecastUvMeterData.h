#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of the UV meter's chart: the UV index, 0 at night, none when the forecast gives
// none; drawn at 0 until the rise reaches it (`animate`).
struct ForecastUvMeterData {
    platform::core::UUID id;
    platform::core::Date hour;
    std::optional<std::int64_t> value;
    bool animate = false;

    friend bool operator==(const ForecastUvMeterData&, const ForecastUvMeterData&) = default;
};
