#include "platform/sensors/SimulatedHeadingService.h"

#include "platform/core/Clock.h"

namespace platform::sensors {

void SimulatedHeadingService::claim() {
    Heading heading;
    heading.magneticHeading = kHeading;
    heading.trueHeading = kHeading;
    heading.headingAccuracy = 5;
    heading.timestamp = core::Clock::now().timeIntervalSince1970;
    deliver(heading);
}

}  // namespace platform::sensors
