#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/core/ManualMainQueue.h"

// Where a completion ran, as seen from the test.
enum class Delivery { none, atOnce, deliveryThread, mainQueue, otherThread };

// Drains a manual main queue while waiting for replies of real HTTP requests,
// and tells in which context a completion runs.
class ReplyWaiter {
  public:
    explicit ReplyWaiter(std::shared_ptr<platform::core::ManualMainQueue> queue) : queue_(std::move(queue)) {}

    // Runs the main queue until `done` holds; false when it did not within a
    // generous bound (a failure, never a timing measurement).
    bool runUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Waits until `done` holds without running the main queue.
    bool runUntilWithout(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Runs what is due on the main queue now, marking it as main-queue work.
    void drain() {
        draining() = true;
        queue_->runUntilIdle();
        draining() = false;
    }
    // Runs one item of the main queue.
    bool runOnce() {
        draining() = true;
        bool ran = queue_->runOnce();
        draining() = false;
        return ran;
    }

    // True while this thread runs main-queue work through the waiter.
    static bool& draining() {
        thread_local bool flag = false;
        return flag;
    }

  private:
    std::shared_ptr<platform::core::ManualMainQueue> queue_;
};
