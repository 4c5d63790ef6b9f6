#pragma once

#include <functional>
#include <memory>

namespace platform::system {

// What a notification may do, as asked of the user.
struct NotificationOptions {
    bool alert = false;
    bool badge = false;
    bool sound = false;
};

// The user's permission to show notifications. The answer arrives on a queue
// of the implementation's choosing (not necessarily the main queue).
class NotificationAuthorization {
  public:
    virtual ~NotificationAuthorization() = default;
    virtual void requestAuthorization(NotificationOptions options,
                                      std::function<void(bool granted)> answer) = 0;

    static NotificationAuthorization& current();
    static void install(std::shared_ptr<NotificationAuthorization> authorization);
};

// The desktop stand-in: grants unless the setting NOTIFICATIONS_GRANTED is "0";
// answers from a worker thread, as a system service would.
class DesktopNotificationAuthorization final : public NotificationAuthorization {
  public:
    void requestAuthorization(NotificationOptions options, std::function<void(bool granted)> answer) override;
};

}  // namespace platform::system
