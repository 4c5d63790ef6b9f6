#pragma once

#include "platform/sensors/Fix.h"

namespace platform::sensors {

// Which sensors the process uses: the device's own (GeoClue, iio-sensor-proxy, IIO), or the
// simulated ones, chosen by the SENSORS setting ("simulated"; anything else is the device).
// The simulated position is the SIMULATED_LATITUDE / SIMULATED_LONGITUDE settings.
struct SensorSettings {
    static bool simulated();
    static Fix simulatedFix();
    // The simulated authorisation, SIMULATED_LOCATION_AUTHORIZATION (0 to 4; 4, when in use,
    // unless set).
    static int simulatedAuthorization();
};

}  // namespace platform::sensors
