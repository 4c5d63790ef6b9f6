// The HTTP frame's worker pool: a job (one connection, in the server) never waits behind jobs
// that keep their workers busy, up to the pool's bound.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "tools/devserver/http/WorkerPool.h"

namespace {

using devserver::WorkerPool;
using namespace std::chrono_literals;

// Jobs that hold their worker until released, as a connection idling in keep-alive does.
class Holds {
  public:
    std::function<void()> job() {
        return [this] {
            std::unique_lock lock(mutex_);
            ++holding_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            --holding_;
        };
    }
    // Waits (bounded) until `count` jobs hold a worker.
    bool waitHolding(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] { return holding_ >= count; });
    }
    int holding() {
        std::lock_guard lock(mutex_);
        return holding_;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int holding_ = 0;
    bool released_ = false;
};

TEST(WorkerPoolTest, AJobNeverWaitsBehindBusyWorkers) {
    WorkerPool pool(4, 64, 10s);
    Holds holds;
    for (int i = 0; i < 20; ++i) pool.enqueue(holds.job());
    ASSERT_TRUE(holds.waitHolding(20)) << "only " << holds.holding() << " of 20 got a worker";

    std::promise<void> ran;
    pool.enqueue([&ran] { ran.set_value(); });
    // The bound only keeps a broken pool from hanging the test.
    EXPECT_EQ(ran.get_future().wait_for(30s), std::future_status::ready) << "it waited behind the held jobs";
    EXPECT_EQ(pool.workerCount(), 21u);
    holds.release();
    pool.shutdown();
}

TEST(WorkerPoolTest, BeyondItsBoundJobsQueueAndRunWhenAWorkerFrees) {
    WorkerPool pool(1, 3, 10s);
    Holds holds;
    for (int i = 0; i < 3; ++i) pool.enqueue(holds.job());
    ASSERT_TRUE(holds.waitHolding(3));
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) pool.enqueue([&ran] { ++ran; });
    EXPECT_EQ(pool.workerCount(), 3u);
    EXPECT_EQ(ran, 0);
    holds.release();
    pool.shutdown();  // runs what is still queued before the workers end
    EXPECT_EQ(ran, 5);
}

TEST(WorkerPoolTest, IdleWorkersEndDownToTheKeptNumber) {
    WorkerPool pool(2, 16, 20ms);
    Holds holds;
    for (int i = 0; i < 8; ++i) pool.enqueue(holds.job());
    ASSERT_TRUE(holds.waitHolding(8));
    holds.release();
    for (int i = 0; i < 3000 && pool.workerCount() > 2; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(pool.workerCount(), 2u);
    // The kept workers still serve.
    std::promise<void> ran;
    pool.enqueue([&ran] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(30s), std::future_status::ready);
}

}  // namespace
