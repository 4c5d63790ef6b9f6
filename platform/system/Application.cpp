#include "platform/system/Application.h"

#include <sys/random.h>

#include <algorithm>
#include <mutex>

#include "platform/core/MainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

namespace platform::system {

namespace {

constexpr const char* kPlatformSuite = "com.stratovane.platform";
constexpr const char* kTokenKey = "remoteNotificationDeviceToken";
constexpr const char* kIconKey = "alternateIconName";

std::mutex gMutex;
std::shared_ptr<Application> gApplication;

std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0x0F]);
    }
    return text;
}

std::vector<std::uint8_t> fromHex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return {};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return {};
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

}  // namespace

Application& Application::shared() {
    std::lock_guard lock(gMutex);
    if (!gApplication) gApplication = std::make_shared<DesktopApplication>(std::vector<std::string>{});
    return *gApplication;
}

void Application::install(std::shared_ptr<Application> application) {
    std::lock_guard lock(gMutex);
    gApplication = std::move(application);
}

DesktopApplication::DesktopApplication(std::vector<std::string> declaredIcons)
    : declaredIcons_(std::move(declaredIcons)) {}

void DesktopApplication::registerForRemoteNotifications() {
    auto delegate = delegate_;
    if (!delegate) return;
    if (core::Settings::value("NOTIFICATIONS_TOKEN_FAILS") == "1") {
        core::mainAsync([delegate] {
            delegate->didFailToRegisterForRemoteNotifications("remote notifications are not available");
        });
        return;
    }
    auto& defaults = core::UserDefaults::suite(kPlatformSuite);
    auto token = fromHex(defaults.string(kTokenKey).value_or(""));
    if (token.size() != 32) {
        token.assign(32, 0);
        if (getrandom(token.data(), token.size(), 0) != static_cast<ssize_t>(token.size()))
            token.assign(32, 0x5a);
        defaults.set(kTokenKey, toHex(token));
    }
    core::mainAsync([delegate, token] { delegate->didRegisterForRemoteNotifications(token); });
}

std::optional<std::string> DesktopApplication::alternateIconName() const {
    auto name = core::UserDefaults::suite(kPlatformSuite).string(kIconKey);
    if (!name || name->empty()) return std::nullopt;
    return name;
}

void DesktopApplication::setAlternateIconName(
    std::optional<std::string> name, std::function<void(std::optional<std::string> error)> completion) {
    if (name && std::find(declaredIcons_.begin(), declaredIcons_.end(), *name) == declaredIcons_.end()) {
        core::mainAsync([completion] {
            if (completion) completion("The requested icon is not declared by the app.");
        });
        return;
    }
    core::UserDefaults::suite(kPlatformSuite).set(kIconKey, name.value_or(""));
    if (onIconChange) onIconChange(name);
    core::mainAsync([completion] {
        if (completion) completion(std::nullopt);
    });
}

}  // namespace platform::system
