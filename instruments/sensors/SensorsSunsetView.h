#pragma once

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorsSunTimeView.h"

// The sunset tile (`CardKind::sunset`).
struct SensorsSunsetEvent {
    static constexpr sensor_tile::Sensor sensor{"components_components_sunset.png", "components_sunset"};
    using About = SensorsSunsetDetailView;
};
struct SensorsSunsetView : SensorsSunTimeView<SensorsSunsetEvent> {
    friend bool operator==(const SensorsSunsetView&, const SensorsSunsetView&) = default;
};
