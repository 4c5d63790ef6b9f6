#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/ManualMainQueue.h"

namespace testing_support {

// Drains the manual main queue until `done` holds, or gives up after a
// generous limit. Replies come from loopback and answer at once; the limit
// only keeps a broken test from hanging.
inline bool drainUntil(platform::core::ManualMainQueue& queue, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        queue.runUntilIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits, without draining the main queue, until `done` holds.
inline bool waitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Keeps draining for a while: after the awaited request, a reply that would
// wrongly call back has had its chance.
inline void drainFor(platform::core::ManualMainQueue& queue, std::chrono::milliseconds period) {
    auto until = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < until) {
        queue.runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testing_support
