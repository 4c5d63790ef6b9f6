#include "support/OwnDisplay.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/ChildProcess.h"

namespace testing_support {

namespace {

// Starts the server and waits until it tells which display it took; empty when it does not.
std::string startServer() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return {};
    const pid_t server = spawnChild(
        {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, {}, -1, ready[1]);
    close(ready[1]);
    const std::string number = server > 0 ? readChildLine(ready[0]) : std::string();
    close(ready[0]);
    return number.empty() ? std::string() : ":" + number;
}

}  // namespace

bool useOwnDisplay() {
    static const bool ready = [] {
        // GTK has opened the display it was given: its windows are not on one of ours.
        if (gtk_is_initialized()) return false;
        const std::string display = startServer();
        if (display.empty()) return false;
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        return true;
    }();
    return ready;
}

}  // namespace testing_support
