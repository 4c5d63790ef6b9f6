// The hub and the saved-places editor in a real window (under Xvfb in the test run), clicked the
// way a person would, against the devserver.
#include <gtest/gtest.h>

#include "CustomizationsTestSupport.h"
#include "customizations/CustomizationsView.h"
#include "customizations/InterfaceView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "state/LocalizedString.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

class CustomizationsWindowTest : public location_testing::DevserverPlacesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        DevserverPlacesTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
};

TEST_F(CustomizationsWindowTest, DeletingASavedPlaceInEditMode) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    std::int64_t lima = addPlace("Lima", "-12.04", "-77.03");
    for (auto id : {oslo, lima})
        devserver().post("api/1_7/components_add.php",
                         "id_location=" + std::to_string(id) + "&id_components=1");
    auto settings = std::make_shared<UserSettings>();
    auto store = std::make_shared<Store>();
    platform::host::WindowHost host(
        view::View(view::NavigationView(
                       view::View(CustomizationsView{})
                           .navigationTitle(localizedString("customizations_title", "CustomizationsView"))))
            .environmentObject(settings)
            .environmentObject(store));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return host.framesDrawn() > 0; }));

    ASSERT_TRUE(
        window.click(window.shownText(localizedString("customizations_interface", "CustomizationsView"))));
    ASSERT_TRUE(window.runUntil([&] { return window.shownText("Oslo") && window.shownText("Lima"); }));
    ASSERT_TRUE(window.click(window.shownText(view::localizedText("Edit"))));
    ASSERT_TRUE(
        window.runUntil([&] { return window.shownIdentifier(view::list::kDeleteControlIdentifier); }));
    // The saved places' rows come after the device position's: the last delete control is Lima's.
    const view::Node* lastControl = nullptr;
    window.shown([&](const view::Node& n) {
        if (n.element().accessibilityIdentifier() == view::list::kDeleteControlIdentifier) lastControl = &n;
        return false;
    });
    ASSERT_TRUE(window.click(lastControl));
    ASSERT_TRUE(window.runUntil([&] { return window.shownIdentifier(view::list::kDeleteButtonIdentifier); }));
    ASSERT_TRUE(window.click(window.shownIdentifier(view::list::kDeleteButtonIdentifier)));
    ASSERT_TRUE(window.runUntil([&] { return *settings->updateDashboardFromInterface; }));
    EXPECT_NE(devserver().requestLog().find("id_location=" + std::to_string(lima)), std::string::npos);
    EXPECT_TRUE(window.runUntil([&] { return !window.shownText("Lima") && window.shownText("Oslo"); }));
    EXPECT_TRUE(window.click(window.shownText(view::localizedText("Done"))));
    host.close();
}

}  // namespace
