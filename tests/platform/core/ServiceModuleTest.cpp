#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Console.h"
#include "platform/core/ServiceModule.h"
#include "support/TempHome.h"

using platform::core::Console;
using platform::core::ServiceModule;

namespace {

// The lines of `capture` that name `fragment`.
std::size_t linesNaming(const Console::Capture& capture, const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& line : capture.lines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace

TEST(ServiceModuleTest, AMissingModuleGivesNoEntryAndOneLineNamingIt) {
    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("no-such-service", "stratovane_entry"), nullptr);
    EXPECT_EQ(ServiceModule::symbol("no-such-service", "stratovane_entry"), nullptr);
    EXPECT_FALSE(ServiceModule::isLoaded("no-such-service"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("stratovane-no-such-service.so not loaded: not found"),
              std::string::npos)
        << console.lines()[0];
}

TEST(ServiceModuleTest, TheBuiltModulesAreFoundAndOpenedOnlyWhenFirstAsked) {
    // Nothing in this program has used the keychain: its module is not open yet.
    EXPECT_FALSE(ServiceModule::isLoaded("secret"));
    EXPECT_NE(ServiceModule::symbol("secret", "stratovane_secret_store"), nullptr);
    EXPECT_TRUE(ServiceModule::isLoaded("secret"));

    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("secret", "stratovane_no_such_entry"), nullptr);
    EXPECT_EQ(linesNaming(console, "stratovane-secret.so has no stratovane_no_such_entry"), 1u);
}

TEST(ServiceModuleTest, TheFoldersOfTheEnvironmentComeFirstAndABrokenModuleSaysWhy) {
    testing_support::TempHome home;
    const auto folder = home.path() / "modules";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stratovane-broken.so") << "not a shared object";
    setenv("STRATOVANE_MODULE_PATH", (std::string("/nowhere:") + folder.string()).c_str(), 1);
    const auto path = ServiceModule::searchPath();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0], "/nowhere");
    EXPECT_EQ(path[1], folder);

    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("broken", "stratovane_entry"), nullptr);
    unsetenv("STRATOVANE_MODULE_PATH");
    EXPECT_FALSE(ServiceModule::isLoaded("broken"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("stratovane-broken.so not loaded: "), std::string::npos);
    EXPECT_NE(console.lines()[0].find((folder / "stratovane-broken.so").string()), std::string::npos)
        << console.lines()[0];
}
