#include "app/AppDelegate.h"

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/system/NotificationAuthorization.h"

using platform::core::Console;

AppDelegate::AppDelegate() : userTokenViewModel(std::make_shared<UserTokenViewModel>()) {}

bool AppDelegate::didFinishLaunching() {
    platform::system::NotificationOptions options;
    options.alert = true;
    options.badge = true;
    options.sound = true;
    platform::system::NotificationAuthorization::current().requestAuthorization(options, [](bool granted) {
        if (!granted) return;
        platform::core::mainAsync(
            [] { platform::system::Application::shared().registerForRemoteNotifications(); });
    });
    return true;
}

std::string AppDelegate::tokenText(const std::vector<std::uint8_t>& deviceToken) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(deviceToken.size() * 2);
    for (auto byte : deviceToken) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

void AppDelegate::didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) {
    auto text = tokenText(deviceToken);
    Console::print("Device push notification token: " + text);
    if (text.empty()) {
        Console::print("Can't get the token!");
        return;
    }
    userTokenViewModel->insertUserToken(text, [](std::optional<std::int64_t> status) {
        if (status && *status >= 0 && *status <= 2) Console::print("response: " + std::to_string(*status));
    });
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const std::string& errorDescription) {
    Console::print("Failed to register for remote notifications: " + errorDescription);
}
