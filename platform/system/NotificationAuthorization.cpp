#include "platform/system/NotificationAuthorization.h"

#include <mutex>
#include <thread>

#include "platform/core/Settings.h"

namespace platform::system {

namespace {
std::mutex gMutex;
std::shared_ptr<NotificationAuthorization> gAuthorization;
}  // namespace

NotificationAuthorization& NotificationAuthorization::current() {
    std::lock_guard lock(gMutex);
    if (!gAuthorization) gAuthorization = std::make_shared<DesktopNotificationAuthorization>();
    return *gAuthorization;
}

void NotificationAuthorization::install(std::shared_ptr<NotificationAuthorization> authorization) {
    std::lock_guard lock(gMutex);
    gAuthorization = std::move(authorization);
}

void DesktopNotificationAuthorization::requestAuthorization(NotificationOptions /*options*/,
                                                            std::function<void(bool granted)> answer) {
    bool granted = core::Settings::value("NOTIFICATIONS_GRANTED") != "0";
    std::thread([answer = std::move(answer), granted] {
        if (answer) answer(granted);
    }).detach();
}

}  // namespace platform::system
