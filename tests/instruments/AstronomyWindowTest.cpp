// The twilight, compass, moon and photography cards in a real window (under Xvfb in the test
// run): the compass's dial in a phone's and a tablet's window, turned by a scripted heading, and
// each card opening its page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/compass/InstrumentsCompassDetailView.h"
#include "instruments/compass/InstrumentsCompassView.h"
#include "instruments/moon/InstrumentsMoonDetailView.h"
#include "instruments/moon/InstrumentsMoonView.h"
#include "instruments/photography/InstrumentsPhotographyDetailView.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "instruments/twilight/InstrumentsTwilightView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/Device.h"
#include "platform/sensors/FakeHeadingService.h"
#include "platform/sensors/FakeLocationService.h"
#include "state/UserSettings.h"
#include "support/WindowDriver.h"
#include "support/WindowSnapshot.h"

namespace view = platform::view;
using platform::sensors::Device;
using platform::sensors::UserInterfaceIdiom;

namespace {

class AstronomyWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        LayoutSettings().storeStartingValuesWhereMissing();
        platform::sensors::HeadingService::install(compass);
        platform::sensors::LocationService::install(position);
        // No backend: the moon's and twilight's ten days do not come.
        platform::core::Settings::set("BACKEND_BASE_URL", "http://127.0.0.1:1/");
    }
    void TearDown() override {
        platform::core::Settings::set("BACKEND_BASE_URL", "");
        platform::sensors::HeadingService::install(nullptr);
        platform::sensors::LocationService::install(nullptr);
        Device::setUserInterfaceIdiom(UserInterfaceIdiom::phone);
        Device::setWindowSize(393, 852);
        platform::core::ManualMainQueue::installNew();
    }

    // The heading text the compass card shows, in a window of `size` on a device of `idiom`.
    std::string compassHeading(UserInterfaceIdiom idiom, view::Size size, const std::string& name) {
        Device::setUserInterfaceIdiom(idiom);
        platform::host::WindowHost host(
            view::NavigationView(
                view::View(InstrumentsCompassView{true, 1, 2, 1, 0, "", "", "yes", 0, "", ""})
                    .frame(175, 320)
                    .navigationTitle(name))
                .environmentObject(settings),
            {name, size});
        host.show();
        testing_support::WindowDriver window(host);
        if (!window.ready() ||
            !window.runUntil([&] { return window.shownIdentifier("compass_heading") != nullptr; }))
            return "<no dial>";
        compass->send(45);
        std::string shown;
        window.runUntil([&] { return window.shownText("135°") || window.shownText("45°"); });
        if (window.shownText("45°")) shown = "45°";
        if (window.shownText("135°")) shown = "135°";
        EXPECT_TRUE(
            testing_support::writeWindowPNG(host.window(), (home.path() / (name + "-window.png")).string()));
        host.close();
        return shown;
    }

    // Shows `card` in a window, clicks it and waits for `Page`.
    template <typename Card, typename Page>
    void open(view::View card, const std::string& name) {
        platform::host::WindowHost host(
            view::NavigationView(view::View(card.frame(175, 320).navigationTitle(name)))
                .environmentObject(settings),
            {name, {393, 852}});
        host.show();
        testing_support::WindowDriver window(host);
        ASSERT_TRUE(window.ready());
        ASSERT_TRUE(window.runUntil([&] { return window.shownComponent<Card>() && host.framesDrawn() > 0; }));
        ASSERT_TRUE(window.click(window.shownComponent<Card>())) << name;
        ASSERT_TRUE(window.runUntil([&] { return window.shownComponent<Page>() != nullptr; })) << name;
        ASSERT_TRUE(window.runUntil([&] { return window.shownIdentifier("about_row") != nullptr; })) << name;
        EXPECT_TRUE(
            testing_support::writeWindowPNG(host.window(), (home.path() / (name + "-window.png")).string()));
        host.close();
    }

    testing_support::TempHome home;
    DatabaseViewModel tables;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
    std::shared_ptr<platform::sensors::FakeHeadingService> compass =
        std::make_shared<platform::sensors::FakeHeadingService>();
    std::shared_ptr<platform::sensors::FakeLocationService> position =
        std::make_shared<platform::sensors::FakeLocationService>();
};

}  // namespace

TEST_F(AstronomyWindowTest, TheCompassTurnsInAPhonesWindowAndATabletsUprightOne) {
    // A phone: compact across, regular upright, no offset.
    EXPECT_EQ(compassHeading(UserInterfaceIdiom::phone, {393, 852}, "compass-phone"), "45°");
    // A tablet held upright: regular both ways, a quarter turn.
    EXPECT_EQ(compassHeading(UserInterfaceIdiom::pad, {820, 1180}, "compass-tablet"), "135°");
}

TEST_F(AstronomyWindowTest, EachCardOpensItsPage) {
    open<InstrumentsTwilightView, InstrumentsTwilightDetailView>(InstrumentsTwilightView{true,
                                                                                         "",
                                                                                         "",
                                                                                         "06:05",
                                                                                         "19:44",
                                                                                         "19:40",
                                                                                         "20:20",
                                                                                         "21:05",
                                                                                         "21:50",
                                                                                         "06:09",
                                                                                         "05:30",
                                                                                         "04:50",
                                                                                         "04:10",
                                                                                         "13:20",
                                                                                         "01:20",
                                                                                         1,
                                                                                         "2026-03-10 11:20",
                                                                                         "Europe/Rome",
                                                                                         "45.46",
                                                                                         "9.19"},
                                                                 "twilight");
    open<InstrumentsCompassView, InstrumentsCompassDetailView>(
        InstrumentsCompassView{true, 1, 2, 0, 0, "", "", "yes", 0, "45.46", "9.19"}, "compass");
    open<InstrumentsMoonView, InstrumentsMoonDetailView>(
        InstrumentsMoonView{true, "", "", "2026-03-10 11:20", 1, "56.7", "0.3", "384400", "21:05", "08:10",
                            "yes", "45.46", "9.19"},
        "moon");
    open<InstrumentsPhotographyView, InstrumentsPhotographyDetailView>(
        InstrumentsPhotographyView{true, "", "", "19:10", "07:10", "06:30", "20:00", "06:00", "20:30",
                                   "12:30", "00:30", "1", "2026-03-10 11:20", "Europe/Rome"},
        "photography");
}
