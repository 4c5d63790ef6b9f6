// The app in a real window (under Xvfb in the test run): the pointer goes in
// through the window's own drag gesture, frames come from its frame clock.

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Navigation.h"
#include "platform/view/TabView.h"
#include "state/LocalizedString.h"
#include "support/DevserverFixture.h"
#include "support/SignedInDevice.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsView.h"

namespace view = platform::view;
using platform::host::WindowHost;

namespace {

// Fixture that runs the whole app in a real window against a devserver. SetUp brings up server,
// sign-in, queue, app, window and driver in that order, as each step leans on the ones before it;
// the short helpers below forward to the driver.
class AppWindowNavigationTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        ASSERT_TRUE(devserver().reset());
        // The address is set and the user signed in before the app is constructed, so the app
        // starts up with both already in place.
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
        // A user signed in without an account, on a later launch.
        std::string reply;
        ASSERT_GT(testing_support::signInWithoutAccount(devserver(), &reply), 0) << reply;
        // Installed ahead of the app, so that work queued from its constructor onwards already
        // finds the GLib queue.
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        app = std::make_unique<StratovaneApp>();
        host = std::make_unique<WindowHost>(windowContent(*app));
        host->show();
        window = std::make_unique<testing_support::WindowDriver>(*host);
        ASSERT_TRUE(window->ready());
        // The test looks up nodes without waiting first, so SetUp ends only once a frame has been
        // drawn.
        ASSERT_TRUE(runUntil([&] { return host->framesDrawn() > 0; })) << "no first frame";
    }
    void TearDown() override {
        // TearDown also runs when an assertion ended SetUp early, so host may still be null here.
        // The window goes before the app because its content was built from *app.
        if (host) host->close();
        host.reset();
        app.reset();
    }

    bool runUntil(const std::function<bool()>& done) { return window->runUntil(done); }
    bool nextFrame() { return window->nextFrame(); }
    const view::Node* shownIdentifier(const std::string& identifier) const {
        return window->shownIdentifier(identifier);
    }
    const view::Node* shownText(const std::string& text) const { return window->shownText(text); }
    template <typename C>
    const view::Node* shownComponent() const {
        return window->template shownComponent<C>();
    }
    // A failed assertion here leaves only this helper, not the test body, so the test asserts the
    // expected page itself after the clicks that open one.
    void click(const view::Node* node) { ASSERT_TRUE(window->click(node)); }

    // Declared first, so it is constructed before the app and destroyed after it.
    testing_support::TempHome home;
    std::unique_ptr<StratovaneApp> app;
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<testing_support::WindowDriver> window;
};

}  // namespace

TEST_F(AppWindowNavigationTest, TheUnitsPageIsReachedFromTheSettingsTabAndItsChoicePagesPop) {
    click(shownIdentifier(view::tabs::itemIdentifier(3)));
    click(shownIdentifier("settings_units"));
    ASSERT_TRUE(shownComponent<UnitsView>());
    // The labels come from the backend.
    ASSERT_TRUE(runUntil([&] {
        // The page is looked up anew on each pass rather than held across frames.
        const view::Node* page = shownComponent<UnitsView>();
        return page && *view::componentState<UnitsView>(*page)->active;
    }));
    // The wait above ends on the page's state, not on what is drawn, so one more frame runs before
    // the texts are read.
    ASSERT_TRUE(nextFrame());
    EXPECT_TRUE(shownText(localizedString("temperature_celsius", "Temperature")));
    EXPECT_TRUE(shownText(localizedString("customizations_unit", "CustomizationsView")));

    // The back control pops a choice page.
    click(shownIdentifier("units_distance"));
    ASSERT_TRUE(shownComponent<UnitChoicePage>());
    EXPECT_TRUE(shownText(localizedString("distance_title", "Distance")));
    click(shownIdentifier(view::navigation::kBackButtonIdentifier));
    // There is no wait here: the pop must already show when click returns, unlike the change
    // below, which waits for the backend.
    EXPECT_FALSE(shownComponent<UnitChoicePage>());
    ASSERT_TRUE(shownComponent<UnitsView>());

    // A change the backend confirms pops it too, and the page shows the new label.
    click(shownIdentifier("units_temperature"));
    ASSERT_TRUE(shownComponent<UnitChoicePage>());
    click(shownIdentifier("unit_option_2"));
    const std::string fahrenheit = localizedString("temperature_fahrenheit", "Temperature");
    // Both must hold in the same pass: the label alone would not prove that the choice page has
    // gone.
    ASSERT_TRUE(runUntil([&] { return !shownComponent<UnitChoicePage>() && shownText(fahrenheit); }));
    EXPECT_TRUE(shownComponent<UnitsView>());
    // The app's own navigation flag must be down too, not just the page out of view.
    EXPECT_FALSE(app->settings->moveToUnitsViewTemperature.get());
}
