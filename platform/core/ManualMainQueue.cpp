#include "platform/core/ManualMainQueue.h"

#include <algorithm>
#include <limits>

#include "platform/core/Clock.h"

namespace platform::core {

namespace {

// A repeating timer on the manual queue: it re-posts itself after each tick
// for as long as it is valid.
class ManualTimer final : public Timer {
  public:
    struct Shared {
        bool valid = true;
        double interval = 1;
        std::function<void()> tick;
    };
    explicit ManualTimer(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    ~ManualTimer() override { invalidate(); }
    void invalidate() override { shared_->valid = false; }
    bool isValid() const override { return shared_->valid; }

  private:
    std::shared_ptr<Shared> shared_;
};

void scheduleTick(const std::weak_ptr<ManualMainQueue>& queue,
                  const std::shared_ptr<ManualTimer::Shared>& shared) {
    auto q = queue.lock();
    if (!q) return;
    q->asyncAfter(shared->interval, [queue, shared] {
        if (!shared->valid) return;
        shared->tick();
        if (shared->valid) scheduleTick(queue, shared);
    });
}

}  // namespace

std::shared_ptr<ManualMainQueue> ManualMainQueue::installNew() {
    auto queue = std::make_shared<ManualMainQueue>();
    MainQueue::install(queue);
    return queue;
}

void ManualMainQueue::async(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back({now_, nextOrder_++, std::move(work)});
    }
    posted_.notify_all();
}

void ManualMainQueue::asyncAfter(double seconds, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back({now_ + std::max(0.0, seconds), nextOrder_++, std::move(work)});
    }
    posted_.notify_all();
}

std::unique_ptr<Timer> ManualMainQueue::scheduleRepeating(double interval, std::function<void()> tick) {
    auto shared = std::make_shared<ManualTimer::Shared>();
    shared->interval = std::max(interval, 1e-6);
    shared->tick = std::move(tick);
    scheduleTick(weak_from_this(), shared);
    return std::make_unique<ManualTimer>(shared);
}

double ManualMainQueue::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool ManualMainQueue::popDue(double limit, Item& out) {
    std::lock_guard lock(mutex_);
    auto best = items_.end();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->due > limit) continue;
        if (best == items_.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
            best = it;
    }
    if (best == items_.end()) return false;
    out = std::move(*best);
    items_.erase(best);
    if (out.due > now_) {
        double step = out.due - now_;
        now_ = out.due;
        Clock::advancePinned(step);
    }
    return true;
}

bool ManualMainQueue::runOnce() {
    Item item;
    double limit;
    {
        std::lock_guard lock(mutex_);
        limit = now_;
    }
    if (!popDue(limit, item)) return false;
    item.work();
    return true;
}

int ManualMainQueue::runUntilIdle() {
    int count = 0;
    while (runOnce()) ++count;
    return count;
}

void ManualMainQueue::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        target = now_ + std::max(0.0, seconds);
    }
    runUntilIdle();
    Item item;
    while (popDue(target, item)) {
        item.work();
        runUntilIdle();
    }
    double step = 0;
    {
        std::lock_guard lock(mutex_);
        step = target - now_;
        now_ = target;
    }
    if (step > 0) Clock::advancePinned(step);
}

std::size_t ManualMainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

bool ManualMainQueue::anyDueLocked() const {
    return std::any_of(items_.begin(), items_.end(), [this](const Item& item) { return item.due <= now_; });
}

void ManualMainQueue::waitUntilDue() const {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [this] { return anyDueLocked(); });
}

}  // namespace platform::core
