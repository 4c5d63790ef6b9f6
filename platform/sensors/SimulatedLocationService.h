#pragma once

#include "platform/sensors/LocationService.h"

namespace platform::sensors {

// A device that stays at one place, whose owner allowed the app to locate it before: authorised
// when in use from the start, with one fix at `place` (timed when the service is made) that
// every observer learns at once. Requests change nothing. Given another authorisation (a
// refusal, to show what the app does then), it has that status and no fix.
class SimulatedLocationService final : public LocationService {
  public:
    explicit SimulatedLocationService(Fix place,
                                      AuthorizationStatus status = authorization::authorizedWhenInUse);

    void requestWhenInUseAuthorization() override {}
};

}  // namespace platform::sensors
