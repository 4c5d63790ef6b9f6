#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>

#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/core/UUID.h"

using platform::core::Bundle;

TEST(BundleTest, VersionTexts) {
    EXPECT_EQ(Bundle::main().shortVersion(), "1.7.5");
    EXPECT_EQ(Bundle::main().infoEntry("CFBundleShortVersionString"), "1.7.5");
    EXPECT_FALSE(Bundle::main().buildNumber().empty());
    EXPECT_EQ(Bundle::main().infoEntry("NoSuchEntry"), std::nullopt);
}

TEST(BundleTest, ResourceNamesCannotLeaveTheResourceFolder) {
    auto folder = std::filesystem::temp_directory_path() / ("bundle-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "res" / "assets");
    std::ofstream(folder / "res" / "assets" / "Intro_1.svg") << "<svg/>";
    std::ofstream(folder / "secret.txt") << "no";
    setenv("STRATOVANE_RESOURCES", (folder / "res").c_str(), 1);

    EXPECT_TRUE(Bundle::main().path("Intro_1", "svg", "assets").has_value());
    EXPECT_FALSE(Bundle::main().path("Intro_2", "svg", "assets").has_value());
    using namespace std::string_view_literals;
    for (std::string_view name : {"../secret"sv, "../../secret"sv, ".."sv, ""sv, "a/b"sv, "secret\0x"sv})
        EXPECT_FALSE(Bundle::main().path(name, "txt", "").has_value()) << name;
    EXPECT_FALSE(Bundle::main().path("secret", "txt", "..").has_value());
    EXPECT_FALSE(Bundle::main().path("secret", "txt", "assets/..").has_value());
    EXPECT_FALSE(Bundle::main().path("secret", "/txt", "").has_value());

    unsetenv("STRATOVANE_RESOURCES");
    std::filesystem::remove_all(folder);
}

TEST(SettingsTest, AnOverrideFileReplacesBuildValues) {
    auto file = std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"BACKEND_BASE_URL": "http://127.0.0.1:9/", "STRATOVANE_WEATHERSTACK_KEY": "k1",
                              "BUILD_NUMBER": 7})";
    setenv("STRATOVANE_SETTINGS", file.c_str(), 1);
    platform::core::Settings::reload();
    EXPECT_EQ(platform::core::Settings::value("BACKEND_BASE_URL"), "http://127.0.0.1:9/");
    EXPECT_EQ(platform::core::Settings::value("STRATOVANE_WEATHERSTACK_KEY"), "k1");
    EXPECT_EQ(platform::core::Settings::value("APP_GROUP"), "group.com.quillmoss.Stratovane");
    EXPECT_EQ(platform::core::Settings::value("BUILD_NUMBER"), "1");  // not a text: ignored
    EXPECT_EQ(platform::core::Settings::value("NO_SUCH_SETTING"), "");
    unsetenv("STRATOVANE_SETTINGS");
    platform::core::Settings::reload();
    std::filesystem::remove(file);
}

TEST(UUIDTest, Version4TextsInBothCases) {
    std::set<std::string> seen;
    const std::regex upper("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    const std::regex lower("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    for (int i = 0; i < 100; ++i) {
        platform::core::UUID uuid;
        EXPECT_TRUE(std::regex_match(uuid.uuidString(), upper));
        EXPECT_TRUE(std::regex_match(uuid.lowercased(), lower));
        seen.insert(uuid.lowercased());
    }
    EXPECT_EQ(seen.size(), 100u);
}

// A child process made after some UUIDs never repeats the parent's next ones.
TEST(UUIDTest, AForkedChildMakesOtherUUIDsThanItsParent) {
    platform::core::UUID first;  // the parent has begun drawing its random bytes
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        for (int i = 0; i < 20; ++i) {
            const std::string text = platform::core::UUID().uuidString();
            if (::write(pipeEnds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string fromChild;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        fromChild.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(fromChild.size(), 20u * 36u);
    std::set<std::string> parents;
    for (int i = 0; i < 20; ++i) parents.insert(platform::core::UUID().uuidString());
    for (std::size_t at = 0; at < fromChild.size(); at += 36)
        EXPECT_EQ(parents.count(fromChild.substr(at, 36)), 0u) << fromChild.substr(at, 36);
}

TEST(NotificationCenterTest, ObserversOfANameReceivePostsUntilDropped) {
    auto& center = platform::core::NotificationCenter::defaultCenter();
    std::vector<double> heights;
    {
        auto observer = center.addObserver(platform::core::NotificationCenter::keyboardWillShow,
                                           [&](const platform::core::Notification& n) {
                                               heights.push_back(n.userInfo.at("keyboardHeight"));
                                           });
        center.post(platform::core::NotificationCenter::keyboardWillShow, {{"keyboardHeight", 291}});
        center.post(platform::core::NotificationCenter::keyboardWillHide, {{"keyboardHeight", 0}});
    }
    center.post(platform::core::NotificationCenter::keyboardWillShow, {{"keyboardHeight", 300}});
    EXPECT_EQ(heights, std::vector<double>{291});
}
