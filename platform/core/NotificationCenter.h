#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/observe/AnyCancellable.h"
#include "platform/observe/Publisher.h"

namespace platform::core {

// A notification: a name and a few numbers (the keyboard's height...).
struct Notification {
    std::string name;
    std::map<std::string, double> userInfo;
};

// App-wide named notifications. Posts come from the main thread (the hosts
// post the app's life-cycle and keyboard events there) and reach every
// observer of the name at once, in the order they were added.
class NotificationCenter {
  public:
    static inline constexpr std::string_view willEnterForeground =
        "UIApplicationWillEnterForegroundNotification";
    static inline constexpr std::string_view willResignActive = "UIApplicationWillResignActiveNotification";
    static inline constexpr std::string_view didBecomeActive = "UIApplicationDidBecomeActiveNotification";
    static inline constexpr std::string_view keyboardWillShow = "UIKeyboardWillShowNotification";
    static inline constexpr std::string_view keyboardWillHide = "UIKeyboardWillHideNotification";
    // userInfo key of the keyboard notifications: the keyboard's height in points.
    static inline constexpr std::string_view keyboardHeightKey = "keyboardHeight";

    static NotificationCenter& defaultCenter();

    // Observes one name; the observation ends when the handle is dropped.
    observe::AnyCancellable addObserver(std::string_view name,
                                        std::function<void(const Notification&)> handler);
    // A publisher of one name's notifications (for `.onReceive`).
    observe::Publisher<Notification>& publisher(std::string_view name);
    void post(std::string_view name, std::map<std::string, double> userInfo = {});

  private:
    std::map<std::string, observe::PassthroughSubject<Notification>, std::less<>> subjects_;
};

}  // namespace platform::core
