#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform::core {

namespace {
std::mutex gMutex;
bool gPinned = false;
Date gPinnedDate;
Date (*gSource)(void*) = nullptr;
void* gSourceContext = nullptr;
}  // namespace

Date Date::now() {
    return Clock::now();
}

Date Clock::now() {
    {
        std::lock_guard lock(gMutex);
        if (gPinned) return gPinnedDate;
        if (gSource) return gSource(gSourceContext);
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

void Clock::setSource(Date (*source)(void* context), void* context) {
    std::lock_guard lock(gMutex);
    gSource = source;
    gSourceContext = context;
}

}  // namespace platform::core
