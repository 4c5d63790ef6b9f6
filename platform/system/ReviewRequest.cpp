#include "platform/system/ReviewRequest.h"

#include <atomic>

#include "platform/core/Console.h"

namespace platform::system {

namespace {
std::atomic<int> gRequests{0};
}

void ReviewRequest::requestReview() {
    ++gRequests;
    core::Console::print("review requested (no store on this platform)");
}

int ReviewRequest::requestCount() {
    return gRequests;
}

}  // namespace platform::system
