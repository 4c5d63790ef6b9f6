#include "platform/net/PathMonitor.h"

#include "platform/core/MainQueue.h"
#include "platform/net/GioPathMonitor.h"

namespace platform::net {

PathMonitor::PathMonitor() : channel_(std::make_shared<Channel>()) {}

PathMonitor::~PathMonitor() {
    channel_->open = false;
}

void PathMonitor::begin(UpdateHandler handler) {
    channel_->handler = std::move(handler);
    channel_->open = true;
}

void PathMonitor::cancel() {
    channel_->open = false;
}

void PathMonitor::report(NetworkPath path) {
    if (!channel_->open) return;
    core::mainAsync([channel = channel_, path] {
        if (channel->open && channel->handler) channel->handler(path);
    });
}

std::unique_ptr<PathMonitor> PathMonitor::makeSystem() {
    return std::make_unique<GioPathMonitor>();
}

}  // namespace platform::net
