#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/OwnDisplay.h"
#include "support/TempHome.h"

// The real program in a real window: it opens on the test program's own
// display and draws its first screen.
TEST(AppWindowSmokeTest, TheProgramOpensAWindowAndDrawsItsFirstScreen) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    testing_support::TempHome home;
    std::string command =
        "STRATOVANE_SMOKE_TEST=1 ASAN_OPTIONS=detect_leaks=0 timeout 60 " STRATOVANE_BINARY_DIR
        "/stratovane 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("first frame drawn"), std::string::npos) << output;
}

// The libraries of the services a user may never touch (the web engine, the media framework,
// the location, geocoding and keyring clients) are in service modules, opened on first use:
// the program itself needs none of them to start.
TEST(AppWindowSmokeTest, TheProgramStartsWithoutTheServicesLibraries) {
    FILE* pipe = popen("ldd " STRATOVANE_BINARY_DIR "/stratovane 2>&1", "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    ASSERT_EQ(pclose(pipe), 0) << output;
    ASSERT_NE(output.find("libgtk-4"), std::string::npos) << output;
    for (const char* library : {"libwebkitgtk-6", "libjavascriptcoregtk", "libgstreamer-1.0", "libgeoclue-2",
                                "libgeocode-glib", "libsecret-1", "libsoup-3"})
        EXPECT_EQ(output.find(library), std::string::npos) << library << " is linked:\n" << output;
}
