#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/UserTokenViewModel.h"
#include "platform/system/Application.h"

// The application's delegate: asks for notification permission at every
// launch, registers for remote notifications when it is granted, and uploads
// every device token it is given, with the user id of launch time.
class AppDelegate : public platform::system::ApplicationDelegate {
  public:
    AppDelegate();

    std::shared_ptr<UserTokenViewModel> userTokenViewModel;

    bool didFinishLaunching() override;
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& errorDescription) override;

    // Two lower-case hexadecimal digits per byte, no separators.
    static std::string tokenText(const std::vector<std::uint8_t>& deviceToken);
};
