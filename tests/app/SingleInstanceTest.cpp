#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempHome.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

// A second start with a URL hands the URL to the running app and ends; the
// running app handles it.
TEST(SingleInstanceTest, ASecondStartHandsItsURLToTheRunningApp) {
    if (!std::getenv("DISPLAY") || !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a display and a session bus";
    testing_support::TempHome home;
    const std::string program = STRATOVANE_BINARY_DIR "/stratovane";
    const std::string log = (home.path() / "first.log").string();

    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        freopen(log.c_str(), "w", stdout);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first instance is up once its delegate has run.
    ASSERT_TRUE(waitFor([&] { return readFile(log).find("Device push notification token") != std::string::npos; }, 30))
        << readFile(log);

    std::string second = "ASAN_OPTIONS=detect_leaks=0 timeout 30 " + program + " stratovane://twilight";
    int status = std::system(second.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(waitFor([&] { return readFile(log).find("URL: stratovane://twilight") != std::string::npos; }, 10))
        << readFile(log);

    kill(first, SIGTERM);
    waitpid(first, nullptr, 0);
}
