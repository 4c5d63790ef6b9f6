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
};

}  // namespace platform::core
