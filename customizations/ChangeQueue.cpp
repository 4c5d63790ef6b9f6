#include "customizations/ChangeQueue.h"

#include <utility>

void ChangeQueue::enqueue(Send send) {
    waiting_.push_back(std::move(send));
    if (!busy_) sendNext();
}

void ChangeQueue::sendNext() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    busy_ = true;
    Send send = std::move(waiting_.front());
    waiting_.pop_front();
    auto self = shared_from_this();
    auto done = std::make_shared<bool>(false);
    send([self, done] {
        if (*done) return;  // one settlement per request
        *done = true;
        self->sendNext();
    });
}
