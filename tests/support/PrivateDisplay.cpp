#include "support/PrivateDisplay.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/ChildProcess.h"

extern char** environ;

namespace testing_support {

namespace {

struct Server {
    pid_t pid = -1;
    ~Server() { endChildProcess(pid); }
};

Server& server() {
    static Server running;
    return running;
}

}  // namespace

bool PrivateDisplay::start() {
    if (server().pid > 0) return true;
    int ready[2];
    if (pipe(ready) != 0) return false;
    // Xvfb writes its display number on this descriptor once it takes connections.
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                          nullptr};
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        return false;
    }
    server().pid = pid;
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
        endChildProcess(server().pid);
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

}  // namespace testing_support
