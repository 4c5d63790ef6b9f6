#include "platform/core/MainQueue.h"

#include <mutex>

#include "platform/core/GLibMainQueue.h"

namespace platform::core {

namespace {
std::mutex gMutex;
std::shared_ptr<MainQueue> gQueue;
}  // namespace

MainQueue& MainQueue::main() {
    std::lock_guard lock(gMutex);
    if (!gQueue) gQueue = std::make_shared<GLibMainQueue>();
    return *gQueue;
}

void MainQueue::install(std::shared_ptr<MainQueue> queue) {
    std::lock_guard lock(gMutex);
    gQueue = std::move(queue);
}

std::shared_ptr<MainQueue> MainQueue::installed() {
    std::lock_guard lock(gMutex);
    return gQueue;
}

}  // namespace platform::core
