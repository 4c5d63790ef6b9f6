// A window test's real X input on the shared display of a test run: its windows go to a display of
// the program's own, also when its fixture asks for a display before the test asks for real input
// and when GTK opened the shared display before, so that another program's window over the same
// spot of the shared display takes none of it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"
#include "support/OwnDisplay.h"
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

// The display the program was given, whether or not an earlier test of the program has put the
// program's own in its place; empty when it was given none.
const std::string& sharedDisplay() {
    const std::string& shared = testing_support::givenDisplay();
    EXPECT_FALSE(shared.empty()) << "no shared display to cover: run it under xvfb-run, as scripts/test does";
    return shared;
}

// A window with a button opened for real input, the shared display covered, and a click at the
// button: how many taps the button saw.
int tapsThroughTheCover(CoveringWindow& cover) {
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    int taps = 0;
    WindowHost host(
        View(Button([&taps] { ++taps; }, Text("Tap").frame(200, 80))).accessibilityIdentifier("tap"));
    host.show();
    WindowDriver window(host);
    EXPECT_TRUE(window.ready());
    EXPECT_TRUE(window.runUntil([&] { return host.framesDrawn() > 0 && !host.graph().needsUpdate(); }));
    if (const Node* button = window.shownIdentifier("tap")) {
        EXPECT_STRNE(gdk_display_get_name(gtk_widget_get_display(host.window())), sharedDisplay().c_str());
        cover.raise();
        EXPECT_TRUE(window.mouseClick(button->visualFrame().center()));
    } else {
        ADD_FAILURE() << "the button is not on show";
    }
    host.close();
    return taps;
}

TEST(WindowOwnDisplayTest, AClickReachesTheWindowWhileAnotherProgramCoversTheSharedDisplay) {
    CoveringWindow cover(sharedDisplay().c_str());
    ASSERT_TRUE(cover.open()) << "the shared display " << sharedDisplay() << " does not open";
    // As the fixture of a window test does: a display first, then the test asks for real input.
    ASSERT_TRUE(WindowDriver::displayReady());
    ASSERT_TRUE(WindowDriver::realInputReady());
    EXPECT_EQ(tapsThroughTheCover(cover), 1);
}

// A test that draws a live view (a web page, a clip) without a window test's fixture has GTK open
// the display the program was given; a window test after it in the same program still has its
// windows, and its input, on the program's own. (Run on its own, as the test run does; in a
// program that has started its own display already, GTK opens that one here.)
TEST(WindowOwnDisplayTest, AClickReachesTheWindowAfterGtkOpenedTheSharedDisplay) {
    CoveringWindow cover(sharedDisplay().c_str());
    ASSERT_TRUE(cover.open()) << "the shared display " << sharedDisplay() << " does not open";
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    ASSERT_TRUE(WindowDriver::realInputReady());
    EXPECT_EQ(tapsThroughTheCover(cover), 1);
}

}  // namespace
