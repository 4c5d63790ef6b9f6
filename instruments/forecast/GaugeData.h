#pragma once

#include <cmath>
#include <optional>

#include "platform/core/UUID.h"

// The numbers of one forecast day's temperature-range row, all in the user's temperature unit:
// the day's own range on a track that stands for the range of every day listed with it, and on
// today's row the current temperature. Users keep minimunValue <= minimunTrackValue <=
// maximimTrackValue <= maximimValue. Every value made gets a new random `id`.
struct GaugeData {
    platform::core::UUID id;
    std::optional<double> value;   // the current temperature, on today's row only
    double minimunValue = 0;       // the lowest minimum of all the days listed together
    double maximimValue = 0;       // the highest maximum of all the days listed together
    double minimunTrackValue = 0;  // this day's minimum
    double maximimTrackValue = 0;  // this day's maximum

    GaugeData(std::optional<double> value, double minimunValue, double maximimValue, double minimunTrackValue,
              double maximimTrackValue)
        : value(value),
          minimunValue(minimunValue),
          maximimValue(maximimValue),
          minimunTrackValue(minimunTrackValue),
          maximimTrackValue(maximimTrackValue) {}

    friend bool operator==(const GaugeData&, const GaugeData&) = default;
};

// `numerator` as a part of `width`, or 0 where the width is 0 or the part is not finite: how the
// gauge keeps a day, or a list of days, without spread from dividing by zero.
inline double gaugeFraction(double numerator, double width) {
    if (width == 0) return 0;
    const double part = numerator / width;
    return std::isfinite(part) ? part : 0;
}
