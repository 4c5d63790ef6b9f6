#pragma once

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorsSunTimeView.h"

// The sunrise tile (`CardKind::sunrise`).
struct SensorsSunriseEvent {
    static constexpr sensor_tile::Sensor sensor{"components_components_sunrise.png", "components_sunrise"};
    using About = SensorsSunriseDetailView;
};
struct SensorsSunriseView : SensorsSunTimeView<SensorsSunriseEvent> {
    friend bool operator==(const SensorsSunriseView&, const SensorsSunriseView&) = default;
};
