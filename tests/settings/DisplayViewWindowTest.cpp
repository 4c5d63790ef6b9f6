// The text-size page in a real window (under Xvfb in the test run), its slider dragged with the
// X server's own pointer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GLibMainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"
#include "settings/DisplayView.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

TEST(DisplayViewWindowTest, DraggingTheKnobAcrossTheTrackStoresEveryStepOnce) {
    ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
    testing_support::TempHome home;
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("fontSystemTextSize", false);  // the app's own size: the slider is on
    defaults.set("fontSliderValue", 0.0);
    platform::host::WindowHost host(view::NavigationView(view::View(DisplayView{})));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return window.shownIdentifier("slider") != nullptr; }));
    ASSERT_TRUE(window.runUntil([&] { return !host.graph().needsUpdate(); }));

    const auto* state = window.shownState<DisplayView>();
    ASSERT_TRUE(state);
    std::vector<float> stored;
    auto sub = state->layout->fontSliderValue.sink([&](const float& v) { stored.push_back(v); });
    stored.clear();  // the value given on subscribing

    // The track runs between the two "A" labels; the knob's centre travels its length less a knob.
    const view::Rect track = window.shownIdentifier("slider")->visualFrame();
    const auto* left = window.shownText("A");
    ASSERT_TRUE(left);
    EXPECT_GT(track.width(), 200) << "the slider takes the row's width between the labels";
    EXPECT_GT(track.minX(), left->visualFrame().maxX());
    const double knob = track.height();
    const view::Point start{track.minX() + knob / 2, track.midY()};
    const view::Point end{track.maxX() - knob / 2, track.midY()};

    ASSERT_TRUE(window.mouseDrag(start, end, 60));
    EXPECT_EQ(stored, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(defaults.doubleValue("fontSliderValue"), 6.0);
    stored.clear();
    ASSERT_TRUE(window.mouseDrag(end, start, 60));
    EXPECT_EQ(stored, (std::vector<float>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(defaults.doubleValue("fontSliderValue"), 0.0);
    host.close();
}

}  // namespace
