#pragma once

#include "platform/core/Date.h"

namespace platform::core {

// The wall clock. Tests pin it to a chosen instant; a pinned clock only moves
// when the test (or `ManualMainQueue::advance`) moves it.
class Clock {
  public:
    static Date now();
    static void pin(Date date);
    static void unpin();
    static bool isPinned();
    // Moves a pinned clock forward; does nothing when the clock is not pinned.
    static void advancePinned(double seconds);
    // Reads the time from `source` instead of the system clock while it is set (a plug-in
    // reads its host's clock, so that a host's pinned clock holds inside it too).
    static void setSource(Date (*source)(void* context), void* context);
};

}  // namespace platform::core
