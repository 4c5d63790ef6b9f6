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

// The program's own display, started once; `problem` says why there is none.
struct OwnDisplay {
    std::string name;
    std::string problem;
};

OwnDisplay start() {
    givenDisplay();  // read before ours takes its place
    OwnDisplay own;
    own.name = startServer();
    if (own.name.empty()) {
        own.problem =
            "no X server of the program's own: Xvfb does not start (scripts/install-deps installs it)";
        return own;
    }
    setenv("DISPLAY", own.name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // GTK opened its default display at its start, the one the program was given: the windows of
    // the tests still to come go to ours, opened beside it.
    if (gtk_is_initialized()) {
        GdkDisplay* display = gdk_display_open(own.name.c_str());
        if (!display) {
            own.problem = "GTK does not open the program's own display " + own.name;
            return own;
        }
        gdk_display_manager_set_default_display(gdk_display_manager_get(), display);
    }
    return own;
}

}  // namespace

const std::string& givenDisplay() {
    static const std::string given = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    return given;
}

::testing::AssertionResult useOwnDisplay() {
    static const OwnDisplay own = start();
    if (!own.problem.empty()) return ::testing::AssertionFailure() << own.problem;
    return ::testing::AssertionSuccess() << "windows open on " << own.name;
}

}  // namespace testing_support
