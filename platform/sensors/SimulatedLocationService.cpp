#include "platform/sensors/SimulatedLocationService.h"

#include "platform/core/Clock.h"

namespace platform::sensors {

SimulatedLocationService::SimulatedLocationService(Fix place, AuthorizationStatus status) {
    place.timestamp = core::Clock::now().timeIntervalSince1970;
    setAuthorizationStatus(status);
    if (status == authorization::authorizedAlways || status == authorization::authorizedWhenInUse)
        deliverFixes({place});
}

}  // namespace platform::sensors
