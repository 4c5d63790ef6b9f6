#pragma once

#include <optional>

#include "platform/core/UUID.h"

// One air-quality scale: the whole scale, the part of it the coloured track covers, and the
// value marked on the track (no marker when absent). Users keep each range wider than 0.
// Every record made gets a new random `id`.
struct AirQualityData {
    platform::core::UUID id;
    std::optional<double> value;
    double minimunValue = 0;
    double maximimValue = 0;
    double minimunTrackValue = 0;
    double maximimTrackValue = 0;

    AirQualityData(std::optional<double> value, double minimunValue, double maximimValue, double minimunTrackValue,
                   double maximimTrackValue)
        : value(value),
          minimunValue(minimunValue),
          maximimValue(maximimValue),
          minimunTrackValue(minimunTrackValue),
          maximimTrackValue(maximimTrackValue) {}

    friend bool operator==(const AirQualityData&, const AirQualityData&) = default;
};
