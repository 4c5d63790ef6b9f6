#pragma once

#include <deque>
#include <functional>
#include <memory>

// The deletes and reorders of one list editor, sent to the backend one at a time in the order the
// user made them: a reorder is sent as positions in the list as shown, so it must reach the backend
// after every change made before it. A request counts as settled once its reply was handled or it
// got none; then the next one goes. Held by a shared_ptr: every request in flight keeps the queue
// (and the requests still waiting) alive, so the changes made before the screen closed all go out.
class ChangeQueue : public std::enable_shared_from_this<ChangeQueue> {
  public:
    // Starts one request; it calls `settled` once, when it was answered or got no answer.
    using Send = std::function<void(std::function<void()> settled)>;

    // Sends at once when nothing is in flight, else after the requests queued before it.
    void enqueue(Send send);
    bool busy() const { return busy_; }

  private:
    void sendNext();

    std::deque<Send> waiting_;
    bool busy_ = false;
};
