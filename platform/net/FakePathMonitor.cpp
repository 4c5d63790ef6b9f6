#include "platform/net/FakePathMonitor.h"

namespace platform::net {

void FakePathMonitor::start(UpdateHandler handler) {
    PathStatus status;
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        status = status_;
    }
    begin(std::move(handler));
    report({status});
}

void FakePathMonitor::setStatus(PathStatus status) {
    {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    report({status});
}

PathStatus FakePathMonitor::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool FakePathMonitor::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

}  // namespace platform::net
