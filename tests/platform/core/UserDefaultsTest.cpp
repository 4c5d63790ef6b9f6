#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/Console.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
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

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDefaultsConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// Starts a child process that writes the standard suite in a loop: "counter" 1, 2, 3... with one
// byte on `progressFd` (unless -1) after each write. It stops after `writes` writes (0: only when
// killed) and exits with the number of writes that failed.
pid_t startWriter(int progressFd, int writes) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    int failures = 0;
    {
        platform::core::Console::Capture console;
        auto& defaults = UserDefaults::standard();
        for (int i = 1; writes == 0 || i <= writes; ++i) {
            defaults.set("counter", std::int64_t{i});
            char byte = 1;
            if (progressFd >= 0 && ::write(progressFd, &byte, 1) != 1) break;
        }
        for (const auto& line : console.lines()) failures += line.find("cannot write") != std::string::npos;
    }
    ::_exit(std::min(failures, 100));  // no test teardown in the child
}

// Temporary files of the standard suite's atomic writer: "standard.defaults." and six letters or digits.
std::size_t writerTemporaries(const std::filesystem::path& folder) {
    const std::string prefix = "standard.defaults.";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 &&
            std::all_of(name.begin() + prefix.size(), name.end(),
                        [](unsigned char c) { return std::isalnum(c); }))
            ++count;
    }
    return count;
}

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
    EXPECT_EQ(defaults.stringArray("location_name"),
              (std::vector<std::string>{"Position", "Roma", "Zürich"}));
    EXPECT_EQ(defaults.object("gone"), std::nullopt);
}

TEST(UserDefaultsTest, FilesAreOwnerOnlyAndLeaveNoTemporaryBehind) {
    testing_support::TempHome home;
    UserDefaults::suite("group.com.quillmoss.Stratovane").set("current_location_id", std::string("0"));
    auto folder = platform::core::Paths::preferences();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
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

TEST(UserDefaultsTest, LoadingRemovesWhatKilledWritersLeftAndReadsTheSuiteWhole) {
    testing_support::TempHome home;
    const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::vector<std::string> places = {"Position", "Roma", "Zürich"};
    UserDefaults::standard().set("uuId", uuid);
    UserDefaults::standard().set("location_name", places);
    auto folder = platform::core::Paths::preferences();
    // Names a sweep of the standard suite must leave alone: other suites' leftovers, the kept
    // damaged copy, names that only look like the writer's.
    const std::vector<std::string> others = {"group.com.quillmoss.Stratovane.defaults.Ab12Cd",
                                             "standard.defaults.damaged",
                                             "standard.defaults.Ab12C",
                                             "standard.defaults.Ab-2Cd",
                                             "standard.defaultsXAb12Cd",
                                             "xstandard.defaults.Ab12Cd"};
    for (const auto& name : others) std::ofstream(folder / name) << "keep";

    int kills = 0;
    std::size_t leftovers = 0;
    while ((kills < 8 || leftovers == 0) && kills < 2000) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t writer = startWriter(progress[1], 0);
        ASSERT_GT(writer, 0);
        ::close(progress[1]);
        char byte = 0;
        for (int i = 0; i < 1 + kills % 5 && ::read(progress[0], &byte, 1) == 1; ++i) {
        }
        // A progress byte comes just after a write ends, so a kill at once mostly lands between two
        // writes; moving the kill a little later each try sweeps it across the next write.
        std::this_thread::sleep_for(std::chrono::microseconds(kills * 37 % 600));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ::close(progress[0]);
        ++kills;
        leftovers = writerTemporaries(folder);
    }
    ASSERT_GT(leftovers, 0u) << "no kill landed mid-write in " << kills << " tries";

    platform::core::Console::Capture console;
    UserDefaults::resetAllForTesting();  // as the next process would
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.string("uuId"), uuid);
    EXPECT_EQ(defaults.stringArray("location_name"), places);
    EXPECT_GT(defaults.integer("counter"), 0);
    EXPECT_EQ(writerTemporaries(folder), 0u) << "after " << kills << " kills";
    EXPECT_FALSE(console.contains("damaged"));
    for (const auto& name : others) {
        std::ifstream in(folder / name);
        std::string content;
        in >> content;
        EXPECT_EQ(content, "keep") << name;
    }
}

TEST(UserDefaultsTest, LoadingBesideAWriterNeverTakesTheFileOfAWriteInProgress) {
    testing_support::TempHome home;
    UserDefaults::standard().set("uuId", std::string("writer-test"));
    constexpr int kWrites = 300;
    pid_t writer = startWriter(-1, kWrites);
    ASSERT_GT(writer, 0);
    // Loads the suite over and over while the other process writes, as extensions starting
    // beside the app would.
    int status = 0;
    int loads = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        UserDefaults::resetAllForTesting();
        if (UserDefaults::standard().string("uuId") != "writer-test") ADD_FAILURE() << "load " << loads;
        ++loads;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed, beside " << loads << " loads";
    UserDefaults::resetAllForTesting();
    EXPECT_EQ(UserDefaults::standard().integer("counter"), kWrites);
}
