#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/net/URLRequest.h"
#include "platform/net/URLResult.h"

namespace platform::net {

class URLSessionEngine;

// One request of a URLSession. A task does nothing until `resume()`; then it
// runs in the background and ends by calling its completion exactly once on
// the session's delivery thread. The session keeps a running task alive, so
// a caller may drop its handle right after `resume()`.
//
// `cancel()` on a task that has not completed ends it with
// URLError::Code::cancelled (no data, no response), also on the delivery
// thread; this holds for a task that was never resumed too. On a completed
// task it does nothing. A task that is neither resumed nor cancelled never
// calls its completion.
class URLSessionDataTask : public std::enable_shared_from_this<URLSessionDataTask> {
  public:
    enum class State { suspended, running, canceling, completed };

    URLSessionDataTask(std::weak_ptr<URLSessionEngine> engine, URLRequest request,
                       DataTaskCompletion completion, std::uint64_t identifier);

    void resume();
    void cancel();

    State state() const;
    const URLRequest& originalRequest() const { return request_; }
    std::uint64_t taskIdentifier() const { return identifier_; }

    // Called by the delivery thread: marks the task completed and calls the
    // completion, once; later calls do nothing.
    void complete(URLResult result);
    // Called by the session for a task it drops without calling its completion
    // (the session is going away): releases the completion, which is never called.
    void abandon();

  private:
    friend class URLSession;  // reads the count of tasks in flight

    // Takes the task out of the count of tasks in flight, if it was in it.
    void land();

    // Tasks whose completion is still to come or still running (URLSession::tasksInFlight()).
    static inline std::atomic<std::size_t> inFlight_{0};

    std::weak_ptr<URLSessionEngine> engine_;
    const URLRequest request_;
    const std::uint64_t identifier_;

    mutable std::mutex mutex_;
    State state_ = State::suspended;
    bool counted_ = false;  // in inFlight_
    DataTaskCompletion completion_;
};

}  // namespace platform::net
