#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/system/Application.h"
#include "support/TempHome.h"

using platform::system::DesktopApplication;

namespace {

class RecordingDelegate : public platform::system::ApplicationDelegate {
  public:
    std::vector<std::vector<std::uint8_t>> tokens;
    std::vector<std::string> failures;
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& token) override {
        tokens.push_back(token);
    }
    void didFailToRegisterForRemoteNotifications(const std::string& error) override {
        failures.push_back(error);
    }
};

}  // namespace

TEST(DesktopApplicationTest, TheDeviceTokenIsStableAcrossLaunchesAndArrivesOnTheMainQueue) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    auto delegate = std::make_shared<RecordingDelegate>();
    {
        DesktopApplication app({});
        app.setDelegate(delegate);
        app.registerForRemoteNotifications();
        EXPECT_TRUE(delegate->tokens.empty());
        queue->runUntilIdle();
    }
    platform::core::UserDefaults::resetAllForTesting();  // next launch
    DesktopApplication app({});
    app.setDelegate(delegate);
    app.registerForRemoteNotifications();
    queue->runUntilIdle();
    ASSERT_EQ(delegate->tokens.size(), 2u);
    EXPECT_EQ(delegate->tokens[0].size(), 32u);
    EXPECT_EQ(delegate->tokens[0], delegate->tokens[1]);
}

TEST(DesktopApplicationTest, RegistrationCanBeMadeToFail) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    platform::core::Settings::set("NOTIFICATIONS_TOKEN_FAILS", "1");
    auto delegate = std::make_shared<RecordingDelegate>();
    DesktopApplication app({});
    app.setDelegate(delegate);
    app.registerForRemoteNotifications();
    queue->runUntilIdle();
    EXPECT_TRUE(delegate->tokens.empty());
    EXPECT_EQ(delegate->failures.size(), 1u);
    platform::core::Settings::set("NOTIFICATIONS_TOKEN_FAILS", "0");
}

TEST(DesktopApplicationTest, TheIconChoiceIsRememberedAndOnlyDeclaredIconsAreAccepted) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    std::vector<std::optional<std::string>> outcomes;
    auto record = [&](std::optional<std::string> error) { outcomes.push_back(error); };
    {
        DesktopApplication app({"First", "Premium", "ProIcon"});
        EXPECT_EQ(app.alternateIconName(), std::nullopt);
        app.setAlternateIconName("Premium", record);
        app.setAlternateIconName("Gold", record);
        queue->runUntilIdle();
        ASSERT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(outcomes[0], std::nullopt);
        EXPECT_TRUE(outcomes[1].has_value());
    }
    platform::core::UserDefaults::resetAllForTesting();
    DesktopApplication app({"First", "Premium", "ProIcon"});
    EXPECT_EQ(app.alternateIconName(), "Premium");
    app.setAlternateIconName(std::nullopt, record);
    queue->runUntilIdle();
    EXPECT_EQ(app.alternateIconName(), std::nullopt);
}
