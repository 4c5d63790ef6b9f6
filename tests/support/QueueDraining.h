#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/ManualMainQueue.h"
#include "platform/net/URLSession.h"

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

// Drains the manual main queue until `done` holds and everything it set going has settled: no URL
// task is in flight and the queue has nothing due. A task leaves the count only after its
// completion has returned, so what that completion posted is already on the queue; draining it may
// start further tasks, and the wait goes on until none is left. Timers not yet due stay queued (move
// the clock for those). Bounded as drainUntil.
inline bool drainUntilQuiet(platform::core::ManualMainQueue& queue, const std::function<bool()>& done) {
    return drainUntil(queue, [&] {
        if (!done()) return false;
        // Tasks first: a completion that returned before this read has queued its work, so an empty
        // run after it means nothing is left to come.
        if (platform::net::URLSession::tasksInFlight() != 0) return false;
        return queue.runUntilIdle() == 0;
    });
}

// Drains until nothing is left to come: see drainUntilQuiet.
inline bool drainUntilQuiet(platform::core::ManualMainQueue& queue) {
    return drainUntilQuiet(queue, [] { return true; });
}

// Keeps draining for a while. Only for a test that something does not happen within the window,
// where it can only pass wrongly; a wait for something that must happen is drainUntil (or
// drainUntilQuiet for a reply's outcome).
inline void drainFor(platform::core::ManualMainQueue& queue, std::chrono::milliseconds period) {
    auto until = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < until) {
        queue.runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testing_support
