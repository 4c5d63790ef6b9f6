#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppDelegate.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/system/NotificationAuthorization.h"
#include "support/LoopbackHttpServer.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace {

class ScriptedAuthorization : public platform::system::NotificationAuthorization {
  public:
    explicit ScriptedAuthorization(bool granted) : granted_(granted) {}
    void requestAuthorization(platform::system::NotificationOptions options,
                              std::function<void(bool)> answer) override {
        asked = options;
        ++requests;
        // The answer comes from another thread, as the system's does.
        std::thread([answer, granted = granted_] { answer(granted); }).join();
    }
    platform::system::NotificationOptions asked;
    int requests = 0;

  private:
    bool granted_;
};

class RecordingApplication : public platform::system::Application {
  public:
    void registerForRemoteNotifications() override { ++registrations; }
    std::optional<std::string> alternateIconName() const override { return std::nullopt; }
    void setAlternateIconName(std::optional<std::string>,
                              std::function<void(std::optional<std::string>)>) override {}
    int registrations = 0;
};

// A backend that answers token_user_add with a fixed status.
class TokenBackend {
  public:
    explicit TokenBackend(std::string reply) {
        http.server().Post("/api/1_7/token_user_add.php",
                           [reply](const httplib::Request&, httplib::Response& res) {
                               res.set_content(reply, "application/json");
                           });
        http.start();
        platform::core::Settings::set("BACKEND_BASE_URL", http.url("/"));
    }
    testing_support::LoopbackHttpServer http;
};

}  // namespace

TEST(AppDelegateTest, LaunchAsksForAlertBadgeAndSoundAndRegistersOnlyWhenGranted) {
    testing_support::TempHome home;
    for (bool granted : {true, false}) {
        auto queue = platform::core::ManualMainQueue::installNew();
        auto authorization = std::make_shared<ScriptedAuthorization>(granted);
        auto application = std::make_shared<RecordingApplication>();
        platform::system::NotificationAuthorization::install(authorization);
        platform::system::Application::install(application);

        AppDelegate delegate;
        EXPECT_TRUE(delegate.didFinishLaunching());
        EXPECT_EQ(application->registrations, 0);  // only on the main queue
        queue->runUntilIdle();
        EXPECT_EQ(authorization->requests, 1);
        EXPECT_TRUE(authorization->asked.alert && authorization->asked.badge && authorization->asked.sound);
        EXPECT_EQ(application->registrations, granted ? 1 : 0);
    }
    platform::system::NotificationAuthorization::install(nullptr);
    platform::system::Application::install(nullptr);
}

TEST(AppDelegateTest, TokenTextIsLowerCaseHexWithLeadingZeros) {
    EXPECT_EQ(AppDelegate::tokenText({0x00, 0x0a, 0xAB, 0xff, 0x10}), "000aabff10");
    EXPECT_EQ(AppDelegate::tokenText({}), "");
}

TEST(AppDelegateTest, TheTokenGoesOutOnceWithTheUserIdOfLaunchTime) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    platform::core::UserDefaults::standard().set("id_user", std::int64_t{31});
    TokenBackend backend(R"({"response": 1})");

    AppDelegate delegate;
    platform::core::UserDefaults::standard().set("id_user", std::int64_t{99});  // a sign-in after launch
    platform::core::Console::Capture console;
    delegate.didRegisterForRemoteNotifications({0x01, 0xfe});
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return console.contains("response: 1"); }));

    auto requests = backend.http.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "id_user=31&token=01fe");
    EXPECT_TRUE(console.contains("Device push notification token: 01fe"));
}

TEST(AppDelegateTest, StatusesOutsideZeroToTwoAndEmptyTokensLogNothingMore) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    TokenBackend backend(R"({"response": 7})");
    AppDelegate delegate;
    {
        platform::core::Console::Capture console;
        delegate.didRegisterForRemoteNotifications({});
        EXPECT_TRUE(console.contains("Can't get the token!"));
    }
    platform::core::Console::Capture console;
    delegate.didRegisterForRemoteNotifications({0x42});
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return backend.http.requests().size() == 1; }));
    testing_support::drainFor(*queue, std::chrono::milliseconds(200));
    EXPECT_FALSE(console.contains("response:"));
    delegate.didFailToRegisterForRemoteNotifications("no service");
    EXPECT_TRUE(console.contains("Failed to register for remote notifications: no service"));
}
