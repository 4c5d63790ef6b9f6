#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/MainQueue.h"

namespace platform::core {

// The main queue of tests: nothing runs until the test drains it, and time is
// a virtual clock that only `advance` moves. When the wall clock is pinned
// (Clock::pin), `advance` moves it by the same amount.
class ManualMainQueue final : public MainQueue, public std::enable_shared_from_this<ManualMainQueue> {
  public:
    // Installs a fresh manual queue as the main queue and returns it.
    static std::shared_ptr<ManualMainQueue> installNew();

    void async(std::function<void()> work) override;
    void asyncAfter(double seconds, std::function<void()> work) override;
    std::unique_ptr<Timer> scheduleRepeating(double interval, std::function<void()> tick) override;
    double now() const override;

    // Runs the oldest item that is due; false when none is.
    bool runOnce();
    // Runs due items, also those they add, until none is due. Returns how many ran.
    int runUntilIdle();
    // Moves the clock forward, running every item that falls due on the way in
    // time order (and what it posts, before the clock moves on).
    void advance(double seconds);
    // Items waiting, due or not (a live timer counts once).
    std::size_t pendingCount() const;
    // Blocks the calling thread until an item is due on the clock as it stands: one already
    // waiting, or one another thread posts (a worker's completion). Runs nothing, and does not
    // move the clock: work that waits for a later time is brought on by `advance`.
    void waitUntilDue() const;

  private:
    struct Item {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    bool popDue(double limit, Item& out);
    bool anyDueLocked() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::vector<Item> items_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
};

}  // namespace platform::core
