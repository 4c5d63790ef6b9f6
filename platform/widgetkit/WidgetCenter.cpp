/*
 * Passes the plug-in's reload requests to whatever handler is set, or to none. The handler is
 * copied under gMutex and called outside it, so it may set a new one.
 */
#include "platform/widgetkit/WidgetCenter.h"

#include <mutex>

namespace platform::widgetkit {

namespace {
std::mutex gMutex;
}

WidgetCenter& WidgetCenter::shared() {
    static WidgetCenter center;
    return center;
}

void WidgetCenter::reloadAllTimelines() {
    std::function<void()> handler;
    {
        std::lock_guard lock(gMutex);
        handler = handler_;
    }
    if (handler) handler();
}

void WidgetCenter::setHandler(std::function<void()> handler) {
    std::lock_guard lock(gMutex);
    handler_ = std::move(handler);
}

}  // namespace platform::widgetkit
