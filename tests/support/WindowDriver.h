#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/host/WindowHost.h"
#include "platform/view/Component.h"
#include "platform/view/Node.h"
#include "platform/view/Pixels.h"

namespace testing_support {

class WindowDamage;

// Drives an app window in a test (under Xvfb in the test run) the way a person would: clicks go in
// through the window's own pointer gesture, or as real X input (XTest) where the input itself is
// under test; frames come from its frame clock, and the GLib main loop runs in between. Only what is on show
// is found: covered pages and unselected tabs are left out.
class WindowDriver {
  public:
    explicit WindowDriver(platform::host::WindowHost& host);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Whether windows can be opened, on a display of the test program's own (OwnDisplay.h); asks
    // GTK for its plain cairo drawing first, which Xvfb can give. A failure says why not: a window
    // test without its display fails with that (`ASSERT_TRUE(WindowDriver::displayReady())`).
    static ::testing::AssertionResult displayReady();

    // The same for a test of real X input, which reaches the windows of that display alone.
    static ::testing::AssertionResult realInputReady();
    // The drawing area in a window, and the drag gesture on it that takes the pointer.
    static GtkWidget* drawingAreaIn(GtkWidget* widget);
    static GtkGesture* dragGestureOf(GtkWidget* area);

    // Whether the window's drawing area and its pointer gesture were found.
    bool ready() const { return drag_ != nullptr; }

    // Runs the main loop until `done` holds or 20 seconds have passed.
    bool runUntil(const std::function<bool()>& done);
    // Runs until a frame has been drawn after now, so what was asked for is on the screen.
    bool nextFrame();

    const platform::view::Node* shown(const std::function<bool(const platform::view::Node&)>& wanted) const;
    const platform::view::Node* shownIdentifier(const std::string& identifier) const;
    const platform::view::Node* shownText(const std::string& text) const;
    template <typename C>
    const platform::view::Node* shownComponent() const {
        return shown([](const platform::view::Node& n) { return platform::view::showsComponent<C>(n); });
    }
    // The view state of the component `C` on show, none while it is not.
    template <typename C>
    const typename C::State* shownState() const {
        const auto* node = shownComponent<C>();
        return node ? platform::view::componentState<C>(*node) : nullptr;
    }

    // A click at the centre of a node; false when there is no node or no frame followed.
    bool click(const platform::view::Node* node);
    // Runs until `count` more frames have been drawn, whether or not more are to come (a
    // repeating animation never lets the window settle).
    bool frames(int count);
    // Presses at the centre of a node, moves `dx` across a frame per step and holds there (the
    // finger stays down); `release` lifts it. Without movement the two are a tap. False when
    // there is no node or the frames stop.
    bool press(const platform::view::Node* node, double dx, int steps = 8);
    bool release();

    // A copy of what the window shows now: the pixels it keeps from frame to frame, as drawn.
    Pixels windowPixels() const;
    // Whether the window shows what a full drawing of its tree shows (nothing changed is left
    // undrawn); false before its first frame.
    bool showsTheWholeTree() const;
    // What the display shows of the window, read through `damage`, once the window is at rest
    // (nothing left to re-render or animate), shows its whole tree and the display shows all the
    // window drew; a one-pixel image (and a failure) when it never comes to that.
    Pixels onDisplayAtRest(const WindowDamage& damage);

    // Real X input through XTest, at points of the window's drawing area, as a person's mouse and
    // keyboard give it: on a display of the program's own (`realInputReady`). Each waits until
    // the window has received what it sent; false when it did not (or there is no X display).
    // Moves the pointer there.
    bool pointerTo(platform::view::Point point);
    // Turns the wheel by `steps` clicks over `point`: positive towards the user (the content
    // moves up), negative away; `sideways` turns the sideways wheel (positive to the right).
    bool wheel(platform::view::Point point, int steps, bool sideways = false);
    // The same with shift held, as a mouse without a sideways wheel scrolls sideways.
    bool shiftWheel(platform::view::Point point, int steps);
    // Presses the button at `from`, moves to `to` in `steps` moves and lets go there.
    bool mouseDrag(platform::view::Point from, platform::view::Point to, int steps = 12);
    // The same in parts: the button pressed where the pointer is, moves to `to`, the button let go
    // (waiting for the frame that shows what the release did).
    bool mousePress();
    bool mouseMoveTo(platform::view::Point to, int steps = 12);
    bool mouseRelease();
    // Presses and lets go the button at `point`.
    bool mouseClick(platform::view::Point point);
    // Whether a node shows whole: inside the window and inside the innermost scroll view around it.
    bool showsWhole(const platform::view::Node& node) const;
    // How a person moves a scroll view: the wheel turned over it, or a drag across it.
    enum class Scrolling { wheel, drag };
    // Moves the innermost scroll view around what `find` gives, `how` a person would, until that
    // shows whole, and gives it; null when it never does (or `find` gives nothing). The content
    // moves up while the node lies below the scroll view's middle, down while above.
    const platform::view::Node* scrollIntoView(const std::function<const platform::view::Node*()>& find,
                                               Scrolling how);
    // Presses and lets go a key (an X keysym: XK_Return is 0xff0d), shift held when asked.
    bool key(unsigned keysym, bool shift = false);
    // Types letters, digits and spaces through their keys.
    bool typeText(const std::string& text);

    // What the window has received of each kind of event (counted as it arrives).
    struct Received;

  private:
    bool send(const std::function<void()>& fake, int Received::*counter);
    bool rootPoint(platform::view::Point point, int& x, int& y) const;
    platform::view::Point pointer_;  // where the pointer was last sent

    platform::host::WindowHost& host_;
    GtkWidget* area_ = nullptr;
    GtkGesture* drag_ = nullptr;
    GtkEventController* counting_ = nullptr;
    double dragX_ = 0;
};

}  // namespace testing_support
