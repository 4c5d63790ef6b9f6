#include "platform/core/UserDefaults.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/Console.h"
#include "platform/core/Paths.h"
#include "support/TempHome.h"

using platform::core::DefaultsValue;
using platform::core::UserDefaults;

namespace {

struct ConversionCase {
    const char* name;
    DefaultsValue stored;
    std::optional<std::string> asString;
    bool asBool;
    std::int64_t asInteger;
    double asDouble;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class UserDefaultsConversionTest : public ::testing::TestWithParam<ConversionCase> {};

}  // namespace

TEST_P(UserDefaultsConversionTest, TypedReadersConvertLikeThePlatform) {
    testing_support::TempHome home;
    const auto& c = GetParam();
    auto& defaults = UserDefaults::standard();
    defaults.setValue("key", c.stored);
    EXPECT_EQ(defaults.string("key"), c.asString);
    EXPECT_EQ(defaults.boolean("key"), c.asBool);
    EXPECT_EQ(defaults.integer("key"), c.asInteger);
    EXPECT_DOUBLE_EQ(defaults.doubleValue("key"), c.asDouble);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, UserDefaultsConversionTest,
    ::testing::Values(
        ConversionCase{"text", DefaultsValue(std::string("hello")), "hello", false, 0, 0.0},
        ConversionCase{"numericText", DefaultsValue(std::string("42")), "42", true, 42, 42.0},
        ConversionCase{"leadingNumberText", DefaultsValue(std::string("12abc")), "12abc", true, 12, 12.0},
        ConversionCase{"decimalText", DefaultsValue(std::string("22.5")), "22.5", true, 22, 22.5},
        ConversionCase{"yesText", DefaultsValue(std::string("YES")), "YES", true, 0, 0.0},
        ConversionCase{"zeroText", DefaultsValue(std::string("000")), "000", false, 0, 0.0},
        ConversionCase{"integer", DefaultsValue(std::int64_t{-7}), "-7", true, -7, -7.0},
        ConversionCase{"zero", DefaultsValue(std::int64_t{0}), "0", false, 0, 0.0},
        ConversionCase{"double", DefaultsValue(2.75), "2.75", true, 2, 2.75},
        ConversionCase{"negativeDouble", DefaultsValue(-3.9), "-3.9", true, -3, -3.9},
        ConversionCase{"true", DefaultsValue(true), "1", true, 1, 1.0},
        ConversionCase{"false", DefaultsValue(false), "0", false, 0, 0.0},
        ConversionCase{"array", DefaultsValue(std::vector<std::string>{"a"}), std::nullopt, false, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserDefaultsTest, AbsentKeysGiveTheDefaults) {
    testing_support::TempHome home;
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.string("missing"), std::nullopt);
    EXPECT_FALSE(defaults.boolean("missing"));
    EXPECT_EQ(defaults.integer("missing"), 0);
    EXPECT_EQ(defaults.doubleValue("missing"), 0.0);
    EXPECT_EQ(defaults.stringArray("missing"), std::nullopt);
}

TEST(UserDefaultsTest, ValuesSurviveARelaunchWithTheirTypes) {
    testing_support::TempHome home;
    {
        auto& defaults = UserDefaults::standard();
        defaults.set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
        defaults.set("hasLaunchedOnce", true);
        defaults.set("id_user", std::int64_t{1234567890123});
        defaults.set("ratio", 0.1);
        defaults.set("location_name", std::vector<std::string>{"Position", "Roma", "Zürich"});
        defaults.set("gone", 1);
        defaults.removeObject("gone");
    }
    UserDefaults::resetAllForTesting();  // as a new process would
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.string("uuId"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(defaults.boolean("hasLaunchedOnce"));
    EXPECT_TRUE(std::holds_alternative<bool>(*defaults.object("hasLaunchedOnce")));
    EXPECT_EQ(defaults.integer("id_user"), 1234567890123);
    EXPECT_DOUBLE_EQ(defaults.doubleValue("ratio"), 0.1);
    EXPECT_EQ(defaults.stringArray("location_name"), (std::vector<std::string>{"Position", "Roma", "Zürich"}));
    EXPECT_EQ(defaults.object("gone"), std::nullopt);
}

TEST(UserDefaultsTest, FilesAreOwnerOnlyAndLeaveNoTemporaryBehind) {
    testing_support::TempHome home;
    UserDefaults::suite("group.com.quillmoss.Stratovane").set("current_location_id", std::string("0"));
    auto folder = platform::core::Paths::preferences();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    ASSERT_EQ(names, std::vector<std::string>{"group.com.quillmoss.Stratovane.defaults"});
    struct stat info {};
    ASSERT_EQ(stat((folder / names[0]).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(UserDefaultsTest, SuitesAreSeparate) {
    testing_support::TempHome home;
    UserDefaults::standard().set("key", std::string("standard"));
    UserDefaults::suite("group.com.quillmoss.Stratovane").set("key", std::string("group"));
    EXPECT_EQ(UserDefaults::standard().string("key"), "standard");
    EXPECT_EQ(UserDefaults::suite("group.com.quillmoss.Stratovane").string("key"), "group");
}

TEST(UserDefaultsTest, AWriteByAnotherProcessIsSeen) {
    testing_support::TempHome home;
    auto& group = UserDefaults::suite("group.com.quillmoss.Stratovane");
    group.set("location_id", std::vector<std::string>{"0"});
    // Another process rewrites the file (atomically, as we do).
    auto file = platform::core::Paths::preferences() / "group.com.quillmoss.Stratovane.defaults";
    std::string text = "{'location_id': <['0', '12']>, 'extra': <true>}";
    ASSERT_TRUE(g_file_set_contents(file.c_str(), text.c_str(), -1, nullptr));
    EXPECT_EQ(group.stringArray("location_id"), (std::vector<std::string>{"0", "12"}));
    EXPECT_TRUE(group.boolean("extra"));
}

TEST(UserDefaultsTest, ADamagedFileIsReportedOnceKeptAsideAndReadAsEmpty) {
    testing_support::TempHome home;
    auto file = platform::core::Paths::preferences() / "standard.defaults";
    {
        std::ofstream out(file);
        out << "{'uuId': <'abc'";  // cut short
    }
    platform::core::Console::Capture console;
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.string("uuId"), std::nullopt);
    EXPECT_FALSE(defaults.boolean("hasLaunchedOnce"));
    std::size_t reports = 0;
    for (const auto& line : console.lines()) reports += line.find("damaged") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));

    defaults.set("hasLaunchedOnce", true);
    UserDefaults::resetAllForTesting();
    EXPECT_TRUE(UserDefaults::standard().boolean("hasLaunchedOnce"));
}

TEST(UserDefaultsTest, AnInvalidSuiteNameNeverBecomesAPath) {
    testing_support::TempHome home;
    UserDefaults::suite("../escape").set("k", std::string("v"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "escape.defaults"));
    EXPECT_EQ(UserDefaults::standard().string("k"), "v");
}
