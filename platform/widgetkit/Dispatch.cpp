#include "platform/widgetkit/Dispatch.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainQueue.h"

namespace platform::widgetkit {

DispatchQueue DispatchQueue::global(QualityOfService qos) {
    return DispatchQueue(qos);
}

void DispatchQueue::async(std::function<void()> work) const {
    std::thread(std::move(work)).detach();
}

std::function<void()> DispatchQueue::sleeper(double seconds) {
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    core::mainAsyncAfter(seconds, [gate] {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->opened.notify_all();
    });
    return [gate] {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
    };
}

}  // namespace platform::widgetkit
