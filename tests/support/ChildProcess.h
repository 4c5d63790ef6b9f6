#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Starts `args` with `env` added to this process's environment; `in` and `out` (when not -1)
// become its standard input and output. The child gets SIGTERM when the test program ends.
pid_t spawnChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int in, int out);
// The first line a child writes to `fd`, waiting up to 20 s; empty when it ends first.
std::string readChildLine(int fd);

// Ends a child process of the test: SIGTERM, then SIGKILL if it is still there after `patience`.
// Returns how it ended (the status waitpid gives) and sets `pid` to -1; does nothing for pid <= 0.
inline int endChildProcess(pid_t& pid, std::chrono::seconds patience = std::chrono::seconds(20)) {
    int status = 0;
    if (pid <= 0) return status;
    kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
    return status;
}

}  // namespace testing_support
