#pragma once

namespace platform::system {

// Asks the store to show its rating prompt. No store exists on the desktop:
// the request is recorded on the console only.
class ReviewRequest {
  public:
    static void requestReview();
    // How many requests this process made (tests).
    static int requestCount();
};

}  // namespace platform::system
