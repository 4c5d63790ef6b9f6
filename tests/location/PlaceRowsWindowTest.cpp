// The places tab's rows in a real window (under Xvfb in the test run), clicked with the X server's
// own pointer, against the devserver: a row answers wherever on it the click lands.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "location/LocationView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "state/LocalizedString.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

class PlaceRowsWindowTest : public location_testing::DevserverPlacesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        DevserverPlacesTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
};

TEST_F(PlaceRowsWindowTest, AGreyedRowAnswersAnywhereOnTheRowAsAnActiveOneDoes) {
    placeCard(addPlace("Oslo", "59.91", "10.75"));
    addPlace("Lima", "-12.04", "-77.03");  // no cards: greyed out
    int tab = 1;
    view::Binding<int> selected([&] { return tab; }, [&](int v) { tab = v; });
    auto settings = std::make_shared<UserSettings>();
    platform::host::WindowHost host(
        view::View(view::NavigationView(view::View(LocationView{selected}))).environmentObject(settings));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    // Once the rows have their weather, they stay as they are.
    ASSERT_TRUE(window.runUntil([&] {
        const auto* screen = window.shownState<LocationView>();
        return screen && *screen->weatherLoaded && window.shownText("Lima") && window.shownText("Oslo");
    }));
    ASSERT_TRUE(window.runUntil([&] { return !host.graph().needsUpdate(); }));

    // The greyed row, clicked in its empty middle: the alert that it has no cards.
    const view::Rect lima = window.shownIdentifier("location_row_1")->visualFrame();
    const view::Rect row = [&] {
        const view::Node* n = window.shownIdentifier("location_row_1");
        while (n && n->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
            n = n->parent();
        return n ? n->visualFrame() : lima;
    }();
    ASSERT_TRUE(window.mouseClick({row.minX() + row.width() * 0.7, row.midY()}));
    const std::string title = localizedString("add_components_alert_3_title", "AddComponentsView");
    ASSERT_TRUE(window.runUntil([&] { return window.shownText(title) != nullptr; }));
    const auto* screen = window.shownState<LocationView>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(*screen->activeAlert, LocationView::ActiveAlert::checkInsertLocation3);
    ASSERT_TRUE(window.mouseClick(window.shownText(localizedString("OK", ""))->visualFrame().center()));
    ASSERT_TRUE(window.runUntil([&] { return !window.shownText(title); }));

    // The active row, clicked as far from its texts: it opens the place on the weather tab.
    const view::Node* oslo = window.shownIdentifier("location_row_0");
    while (oslo && oslo->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
        oslo = oslo->parent();
    ASSERT_TRUE(oslo);
    const view::Rect active = oslo->visualFrame();
    ASSERT_TRUE(window.mouseClick({active.maxX() - 6, active.minY() + 4}));
    EXPECT_TRUE(window.runUntil([&] { return tab == 0; }));
    host.close();
}

}  // namespace
