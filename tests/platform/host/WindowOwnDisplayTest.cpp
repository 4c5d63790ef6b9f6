// A window test's real X input on the shared display of a test run: its windows go to a display of
// the program's own, also when its fixture asks for a display before the test asks for real input,
// so that another program's window over the same spot of the shared display takes none of it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"
#include "support/WindowDriver.h"

// Xlib's headers come last: their macros (None, Bool, Status...) would reach the others.
#include <X11/Xlib.h>

using namespace platform::view;
using platform::host::WindowHost;
using testing_support::WindowDriver;

namespace {

// Another program's window over the whole of a display, above every window mapped before it.
class CoveringWindow {
  public:
    explicit CoveringWindow(const char* display) : display_(XOpenDisplay(display)) {
        if (!display_) return;
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0,
                                unsigned(DisplayWidth(display_, DefaultScreen(display_))),
                                unsigned(DisplayHeight(display_, DefaultScreen(display_))), 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XSelectInput(display_, window_, PointerMotionMask | ButtonPressMask | ButtonReleaseMask);
        raise();
    }
    ~CoveringWindow() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

    bool open() const { return display_ != nullptr; }
    // Over the windows opened since, as the latest window of another test would be.
    void raise() {
        XMapRaised(display_, window_);
        XSync(display_, False);
    }

  private:
    ::Display* display_;
    ::Window window_ = 0;
};

TEST(WindowOwnDisplayTest, AClickReachesTheWindowWhileAnotherProgramCoversTheSharedDisplay) {
    if (gtk_is_initialized()) GTEST_SKIP() << "GTK has opened a display already: this needs a fresh program";
    const char* shared = std::getenv("DISPLAY");
    if (!shared) GTEST_SKIP() << "no shared display";
    CoveringWindow cover(shared);
    if (!cover.open()) GTEST_SKIP() << "the shared display does not open";
    // As the fixture of a window test does: a display first, then the test asks for real input.
    if (!WindowDriver::displayReady()) GTEST_SKIP() << "no display";
    if (!WindowDriver::realInputReady()) GTEST_SKIP() << "no X server of its own";
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    int taps = 0;
    WindowHost host(
        View(Button([&taps] { ++taps; }, Text("Tap").frame(200, 80))).accessibilityIdentifier("tap"));
    host.show();
    WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return host.framesDrawn() > 0 && !host.graph().needsUpdate(); }));
    const Node* button = window.shownIdentifier("tap");
    ASSERT_TRUE(button);
    cover.raise();
    ASSERT_TRUE(window.mouseClick(button->visualFrame().center()));
    EXPECT_EQ(taps, 1);
    host.close();
}

}  // namespace
