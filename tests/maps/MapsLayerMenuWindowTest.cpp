// The map page's layer menu in a real window too short for it (under Xvfb, on the test program's
// own display), driven with the X server's own wheel and pointer (XTest): the menu stays inside the
// window and scrolls, and the person chooses its last layer and its first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentLayer.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/map/testing/RecordingMapEngine.h"
#include "platform/view/Views.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"
#include "support/WindowSnapshot.h"

namespace {

namespace view = platform::view;
using platform::core::Settings;
using Scrolling = testing_support::WindowDriver::Scrolling;

bool inside(const view::Rect& outer, const view::Rect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.maxX() <= outer.maxX() + 0.5 &&
           inner.minY() >= outer.minY() - 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}

class MapsLayerMenuWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        platform::map::testing::RecordingMapEngine::install();
        Settings::set("MAP_TOKEN", "map-token");
        Settings::set("MAP_BASE_STYLE_URL", "http://maps.test/styles/");
        Settings::set("OPENWEATHERMAP_BASE_URL", "http://tiles.test");
        Settings::set("OPENWEATHERMAP_KEY", "0123456789abcdef0123456789abcdef");
    }
    void TearDown() override {
        platform::map::MapEngine::install(nullptr);
        platform::core::ManualMainQueue::installNew();
    }

    testing_support::TempHome home;
};

}  // namespace

// In a window 360 points tall the menu of five layers hangs below the layer button past the
// window's foot: it ends inside the window, the last layer is reached with the wheel, the first
// with drags after a drag to the foot.
TEST_F(MapsLayerMenuWindowTest, InAShortWindowTheLayerMenuScrollsToItsLastAndFirstLayer) {
    auto store = std::make_shared<Store>();
    platform::host::WindowHost window(
        view::View(view::NavigationView(view::View(MapsCurrentDetailView("45.4642", "9.19"))))
            .environmentObject(store),
        {"Stratovane", {393, 360}});
    window.show();
    testing_support::WindowDriver driver(window);
    ASSERT_TRUE(driver.ready());
    auto settled = [&] { return !window.graph().needsUpdate() && !window.graph().isAnimating(); };
    ASSERT_TRUE(driver.runUntil([&] { return driver.shownIdentifier("maps_layer_button") && settled(); }));
    auto menu = [&] { return driver.shownIdentifier("maps_layer_menu"); };
    auto layer = [&](int index) -> const view::Node* {
        const std::string name =
            localizedString(MapsCurrentLayer::at(index)->nameKey, "MapsCurrentDetailView");
        return menu() ? driver.shownText(name) : nullptr;
    };
    const int last = MapsCurrentLayer::count - 1;
    auto openMenu = [&] {
        ASSERT_TRUE(driver.mouseClick(driver.shownIdentifier("maps_layer_button")->visualFrame().center()));
        ASSERT_TRUE(driver.runUntil([&] { return menu() && settled(); })) << "no menu opens";
        const view::Rect frame = menu()->visualFrame();
        EXPECT_TRUE(inside({{0, 0}, window.graph().size()}, frame))
            << "the menu reaches from " << frame.minY() << " to " << frame.maxY();
        EXPECT_TRUE(layer(0) && driver.showsWhole(*layer(0)));
        EXPECT_FALSE(layer(last) && driver.showsWhole(*layer(last)));
    };
    // What the window shows, for people to look at: view-snapshots/maps/<name>.png.
    auto snapshot = [&](const std::string& name) {
        const auto folder = std::filesystem::path(STRATOVANE_BINARY_DIR) / "view-snapshots" / "maps";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(testing_support::writeWindowPNG(window.window(), (folder / (name + ".png")).string()));
    };
    auto choose = [&](int index, Scrolling how) {
        const view::Node* option = driver.scrollIntoView([&] { return layer(index); }, how);
        ASSERT_TRUE(option) << "layer " << index << " never comes into view";
        ASSERT_TRUE(driver.mouseClick(option->visualFrame().center()));
        ASSERT_TRUE(driver.runUntil([&] { return !menu() && settled(); })) << "the menu stays open";
        EXPECT_EQ(store->mapsCurrentDefaultLayer.get(), index);
        EXPECT_EQ(*driver.shownState<MapsCurrentDetailView>()->sort, index);
    };

    openMenu();
    ASSERT_FALSE(HasFatalFailure());
    snapshot("short-window-layer-menu-top");
    choose(last, Scrolling::wheel);
    ASSERT_FALSE(HasFatalFailure());

    openMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver.scrollIntoView([&] { return layer(last); }, Scrolling::drag));
    snapshot("short-window-layer-menu-foot");
    EXPECT_FALSE(driver.showsWhole(*layer(0)));
    choose(0, Scrolling::drag);
    window.close();
}
