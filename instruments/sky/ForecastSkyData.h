#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/UUID.h"

// One hour of the sky's chart: the hour's condition icon and text, the icon the chart draws at
// the point ("0000", none, on odd hours, so that the icons do not crowd), and the temperature in
// the user's unit, cut toward zero; none when the forecast gives none.
struct ForecastSkyData {
    platform::core::UUID id;
    platform::core::Date hour;
    std::string icon = "0000";
    std::string show_icon = "0000";
    std::string condition;
    std::optional<std::int64_t> value;
    bool animate = false;

    friend bool operator==(const ForecastSkyData&, const ForecastSkyData&) = default;
};
