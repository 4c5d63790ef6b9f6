#pragma once

#include <functional>
#include <memory>

namespace platform::core {

// A repeating timer; it fires until invalidated or until its handle is dropped.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

// The queue of work that runs on the main thread: every model change, every
// screen update. FIFO for `async`; `asyncAfter` and timers run when their time
// has come. `async` and `asyncAfter` may be called from any thread.
class MainQueue {
  public:
    virtual ~MainQueue() = default;

    virtual void async(std::function<void()> work) = 0;
    virtual void asyncAfter(double seconds, std::function<void()> work) = 0;
    // Repeats every `interval` seconds, the first time one interval from now.
    virtual std::unique_ptr<Timer> scheduleRepeating(double interval, std::function<void()> tick) = 0;
    // Monotonic seconds; virtual in tests.
    virtual double now() const = 0;

    // The installed main queue. The program installs a GLib one at start-up,
    // a test a `ManualMainQueue`; without either a GLib queue is installed.
    static MainQueue& main();
    static void install(std::shared_ptr<MainQueue> queue);
    static std::shared_ptr<MainQueue> installed();
};

// Shorthands for the installed main queue.
inline void mainAsync(std::function<void()> work) {
    MainQueue::main().async(std::move(work));
}
inline void mainAsyncAfter(double seconds, std::function<void()> work) {
    MainQueue::main().asyncAfter(seconds, std::move(work));
}

}  // namespace platform::core
