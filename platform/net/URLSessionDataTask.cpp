#include "platform/net/URLSessionDataTask.h"

#include <exception>

#include "platform/core/Console.h"
#include "platform/net/URLSessionEngine.h"

namespace platform::net {

URLSessionDataTask::URLSessionDataTask(std::weak_ptr<URLSessionEngine> engine, URLRequest request,
                                       DataTaskCompletion completion, std::uint64_t identifier)
    : engine_(std::move(engine)),
      request_(std::move(request)),
      identifier_(identifier),
      completion_(std::move(completion)) {}

void URLSessionDataTask::resume() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::suspended) return;
        state_ = State::running;
        counted_ = true;
        ++inFlight_;
    }
    auto engine = engine_.lock();
    if (!engine || !engine->start(shared_from_this())) abandon();
}

void URLSessionDataTask::cancel() {
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::completed || state_ == State::canceling) return;
        // A task never resumed still calls back, with the cancelled error.
        if (!counted_) {
            counted_ = true;
            ++inFlight_;
        }
        state_ = State::canceling;
    }
    auto engine = engine_.lock();
    if (!engine || !engine->cancel(shared_from_this())) abandon();
}

URLSessionDataTask::State URLSessionDataTask::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void URLSessionDataTask::complete(URLResult result) {
    DataTaskCompletion completion;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::completed) return;
        state_ = State::completed;
        completion = std::move(completion_);
        completion_ = nullptr;
    }
    if (completion) {
        // Library code stops here: a throwing completion must not end the delivery thread.
        try {
            completion(std::move(result.data), std::move(result.response), std::move(result.error));
        } catch (const std::exception& e) {
            core::consoleLog("URLSession: a completion threw: ", e.what());
        } catch (...) {
            core::consoleLog("URLSession: a completion threw");
        }
        // What it captured goes before the task lands: nothing of it runs after that.
        completion = nullptr;
    }
    land();
}

void URLSessionDataTask::abandon() {
    DataTaskCompletion dropped;
    {
        std::lock_guard lock(mutex_);
        dropped = std::move(completion_);
        completion_ = nullptr;
    }
    dropped = nullptr;
    land();
}

void URLSessionDataTask::land() {
    std::lock_guard lock(mutex_);
    if (!counted_) return;
    counted_ = false;
    --inFlight_;
}

}  // namespace platform::net
