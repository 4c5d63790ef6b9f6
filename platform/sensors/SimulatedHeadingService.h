#pragma once

#include "platform/sensors/HeadingService.h"

namespace platform::sensors {

// A compass on a device lying still: one reading, kHeading, when it is claimed, and no other, so
// a simulated run shows a compass that holds its needle and draws nothing more at rest.
class SimulatedHeadingService final : public HeadingService {
  public:
    static constexpr double kHeading = 0;

    bool available() const override { return true; }

  protected:
    void claim() override;
    void release() override {}
};

}  // namespace platform::sensors
