#include <gtest/gtest.h>

#include <regex>

#include "app/StratovaneApp.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/UserDefaults.h"
#include "support/TempHome.h"

TEST(StratovaneAppTest, FirstLaunchStoresALowerCaseDeviceCodeAndTheNextKeepsIt) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    std::string code;
    {
        StratovaneApp app;
        code = app.store->uuId.get();
        EXPECT_TRUE(std::regex_match(
            code, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")));
        EXPECT_EQ(platform::core::UserDefaults::standard().string("uuId"), code);
        EXPECT_TRUE(app.settings->logOutUnregisteredUser.get());
    }
    platform::core::UserDefaults::resetAllForTesting();
    StratovaneApp next;
    EXPECT_EQ(next.store->uuId.get(), code);
    EXPECT_FALSE(next.settings->logOutUnregisteredUser.get());
}

TEST(StratovaneAppTest, AnUpdateWithSignInFlagsButNoDeviceCodeRaisesTheSignOut) {
    testing_support::TempHome home;
    platform::core::UserDefaults::standard().set("laterLogin", true);
    StratovaneApp app;
    EXPECT_EQ(app.store->uuId.get().size(), 36u);
    EXPECT_TRUE(app.settings->logOutUnregisteredUser.get());
    EXPECT_TRUE(app.store->laterLogin.get());
}

TEST(StratovaneAppTest, OnlyTheExactTwilightLinkRaisesItsSignal) {
    testing_support::TempHome home;
    struct Case {
        const char* url;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"stratovane://twilight", 1},
        {"stratovane://twilight/", 0},
        {"STRATOVANE://TWILIGHT", 0},
        {"Stratovane://twilight", 0},
        {"stratovane://twilight?x=1", 0},
        {"com.quillmoss.Stratovane://load_widget", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        StratovaneApp app;
        platform::core::Console::Capture console;
        app.handleOpenURL(c.url);
        EXPECT_EQ(app.settings->deepLink_twilight.get(), c.expected) << c.url;
        EXPECT_EQ(console.lines(), std::vector<std::string>{std::string("URL: ") + c.url});
    }
}

TEST(StratovaneAppTest, WhatsNewContentIsOneEntryForVersion175) {
    auto first = StratovaneApp::whatsNewContent();
    auto second = StratovaneApp::whatsNewContent();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0].version.text(), "1.7.5");
    ASSERT_EQ(first[0].features.size(), 1u);
    EXPECT_EQ(first[0].features[0].symbolName, "bell.badge");
    EXPECT_NE(first[0].title, "whats_new_feature_title");  // the string table has it
}
