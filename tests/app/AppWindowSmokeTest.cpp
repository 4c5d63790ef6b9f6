#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempHome.h"

// The real program in a real window: it opens on the display the tests run
// under and draws its first screen.
TEST(AppWindowSmokeTest, TheProgramOpensAWindowAndDrawsItsFirstScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testing_support::TempHome home;
    std::string command = "STRATOVANE_SMOKE_TEST=1 ASAN_OPTIONS=detect_leaks=0 timeout 60 " STRATOVANE_BINARY_DIR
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
