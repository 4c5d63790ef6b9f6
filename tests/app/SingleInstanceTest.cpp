#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "support/OwnDisplay.h"
#include "support/TempHome.h"

namespace {

// Starts the app with `argument` (none when empty), its standard output on a pipe; the pipe's
// reading end in `output` (-1 when not asked for).
pid_t startApp(const std::string& argument, int* output) {
    const std::string program = STRATOVANE_BINARY_DIR "/stratovane";
    int pipeFds[2] = {-1, -1};
    if (output && ::pipe(pipeFds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        if (output) {
            ::close(pipeFds[1]);
            *output = pid > 0 ? pipeFds[0] : (::close(pipeFds[0]), -1);
        }
        return pid;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (output) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    }
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (argument.empty())
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    else
        ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// Reads the app's output until a line contains `fragment`: true then, false when the app closed
// its output first. The read waits on the pipe; what was read is kept in `seen`.
bool readUntil(int output, const std::string& fragment, std::string& seen) {
    for (;;) {
        if (seen.find(fragment) != std::string::npos) return true;
        pollfd readable{output, POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        char buffer[4096];
        const ssize_t got = ::read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

// A second start with a URL hands the URL to the running app and ends; the
// running app handles it.
TEST(SingleInstanceTest, ASecondStartHandsItsURLToTheRunningApp) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    ASSERT_TRUE(std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        << "no session bus: run it under dbus-run-session, as scripts/test does";
    testing_support::TempHome home;

    int output = -1;
    pid_t first = startApp("", &output);
    ASSERT_GT(first, 0);
    std::string seen;
    // The first instance holds the app's name on the bus before its delegate runs.
    ASSERT_TRUE(readUntil(output, "Device push notification token", seen)) << seen;

    pid_t second = startApp("stratovane://twilight", nullptr);
    ASSERT_GT(second, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start ends by itself";
    EXPECT_TRUE(readUntil(output, "URL: stratovane://twilight", seen)) << seen;

    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    ::close(output);
}
