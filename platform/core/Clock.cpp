#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform::core {

namespace {
std::mutex gMutex;
bool gPinned = false;
Date gPinnedDate;
}  // namespace

Date Date::now() { return Clock::now(); }

Date Clock::now() {
    {
        std::lock_guard lock(gMutex);
        if (gPinned) return gPinnedDate;
    }
    using namespace std::chrono;
    auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return Date{static_cast<double>(micros) / 1e6};
}

void Clock::pin(Date date) {
    std::lock_guard lock(gMutex);
    gPinned = true;
    gPinnedDate = date;
}

void Clock::unpin() {
    std::lock_guard lock(gMutex);
    gPinned = false;
}

bool Clock::isPinned() {
    std::lock_guard lock(gMutex);
    return gPinned;
}

void Clock::advancePinned(double seconds) {
    std::lock_guard lock(gMutex);
    if (gPinned) gPinnedDate = gPinnedDate.addingTimeInterval(seconds);
}

}  // namespace platform::core
