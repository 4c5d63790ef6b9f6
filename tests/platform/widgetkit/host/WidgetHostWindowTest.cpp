// The widget host's window, real (under Xvfb, on the test program's own display) and driven with
// the X server's own wheel and pointer (XTest): with the device position and seventeen saved
// places in the store the app shares with its extensions, a placed widget's edit sheet is taller
// than the window. It stays inside the window and scrolls: the person chooses its last place and
// its first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "intentdefinition/UserLocationStruct.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Presentation.h"
#include "platform/view/Views.h"
#include "platform/widgetkit/host/WidgetHost.h"
#include "platform/widgetkit/host/WidgetHostView.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"
#include "support/WindowSnapshot.h"

namespace {

namespace view = platform::view;
using platform::widgetkit::WidgetFamily;
using platform::widgetkit::host::WidgetHost;
using Scrolling = testing_support::WindowDriver::Scrolling;

const std::filesystem::path kPlugins = STRATOVANE_PLUGIN_DIR;

bool inside(const view::Rect& outer, const view::Rect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.maxX() <= outer.maxX() + 0.5 &&
           inner.minY() >= outer.minY() - 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}

class WidgetHostWindowTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        devserver().reset();
        settingsFile = home.path() / "settings.json";
        std::ofstream(settingsFile)
            << R"({"WEATHERSTACK_BASE_URL": ")" << devserver().baseUrl()
            << R"(", "WEATHERSTACK_KEY": "devserver-weatherstack-key", "SENSORS": "simulated"})";
        setenv("STRATOVANE_SETTINGS", settingsFile.c_str(), 1);
        // The device position, then the saved places, as the app's weather tab writes them.
        std::vector<UserLocationStruct> places{{"7", "Current position", "45.464", "9.19"}};
        const char* names[] = {"Rome",      "New York", "London",  "Paris", "Tokyo",  "Sydney",
                               "Berlin",    "Madrid",   "Toronto", "Cairo", "Dublin", "Lisbon",
                               "Amsterdam", "Vienna",   "Prague",  "Oslo",  "Athens"};
        for (std::size_t i = 0; i < std::size(names); ++i)
            places.push_back({std::to_string(20 + i), names[i], std::to_string(10 + i), std::to_string(i)});
        writeSharedPlaces(places, "7");
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
    void TearDown() override {
        unsetenv("STRATOVANE_SETTINGS");
        platform::core::ManualMainQueue::installNew();
    }

    testing_support::TempHome home;
    std::filesystem::path settingsFile;
};

}  // namespace

// The edit sheet of a widget on the device position: the last place, reached with the wheel, then
// the first, reached with drags back from the foot it was dragged to.
TEST_F(WidgetHostWindowTest, TheEditSheetOfEighteenPlacesScrollsToItsLastAndFirstPlace) {
    auto host = std::make_shared<WidgetHost>(WidgetHost::Options{
        kPlugins / "StratovaneWidgetExtension.so", kPlugins / "StratovaneIntent.so", "en", 120, false});
    ASSERT_TRUE(host->load());
    const auto options = host->options("CurrentWidget");
    ASSERT_EQ(options.size(), 18u);
    const std::string id = host->addInstance("CurrentWidget", WidgetFamily::systemSmall);
    ASSERT_EQ(host->instance(id)->placeName, options.front().displayString);

    auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
    platform::host::WindowHost window(view::View(platform::widgetkit::host::WidgetHostView{model}),
                                      {"Stratovane Widgets", {420, 860}});
    window.show();
    testing_support::WindowDriver driver(window);
    ASSERT_TRUE(driver.ready());
    auto settled = [&] { return !window.graph().needsUpdate() && !window.graph().isAnimating(); };
    ASSERT_TRUE(driver.runUntil([&] { return driver.shownIdentifier("edit." + id) && settled(); }));
    auto sheet = [&] { return driver.shownIdentifier(view::presentation::kSheetIdentifier); };
    auto row = [&](const WidgetHost::Option& option) {
        return driver.shownIdentifier("place." + option.displayString);
    };
    // Opens the sheet with the widget's Edit button: the sheet lies inside the window, its first
    // place in view and its last out of it.
    auto openSheet = [&] {
        const view::Node* edit =
            driver.scrollIntoView([&] { return driver.shownIdentifier("edit." + id); }, Scrolling::wheel);
        ASSERT_TRUE(edit) << "no Edit button in view";
        ASSERT_TRUE(driver.mouseClick(edit->visualFrame().center()));
        ASSERT_TRUE(driver.runUntil([&] { return sheet() && settled(); })) << "no sheet opens";
        const view::Rect frame = sheet()->children()[0]->visualFrame();
        EXPECT_TRUE(inside({{0, 0}, window.graph().size()}, frame))
            << "the sheet reaches from " << frame.minY() << " to " << frame.maxY();
        EXPECT_TRUE(row(options.front()) && driver.showsWhole(*row(options.front())));
        EXPECT_FALSE(row(options.back()) && driver.showsWhole(*row(options.back())));
    };
    // What the window shows, for people to look at: view-snapshots/widgets/<name>.png.
    auto snapshot = [&](const std::string& name) {
        const auto folder = std::filesystem::path(STRATOVANE_BINARY_DIR) / "view-snapshots" / "widgets";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(testing_support::writeWindowPNG(window.window(), (folder / (name + ".png")).string()));
    };
    auto choose = [&](const WidgetHost::Option& option, Scrolling how) {
        const view::Node* place = driver.scrollIntoView([&] { return row(option); }, how);
        ASSERT_TRUE(place) << option.displayString << " never comes into view";
        ASSERT_TRUE(driver.mouseClick(place->visualFrame().center()));
        ASSERT_TRUE(driver.runUntil([&] { return !sheet() && settled(); })) << "the sheet stays open";
        EXPECT_EQ(host->instance(id)->placeName, option.displayString);
    };

    openSheet();
    ASSERT_FALSE(HasFatalFailure());
    snapshot("long-edit-sheet-top");
    choose(options.back(), Scrolling::wheel);
    ASSERT_FALSE(HasFatalFailure());

    openSheet();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver.scrollIntoView([&] { return row(options.back()); }, Scrolling::drag));
    snapshot("long-edit-sheet-foot");
    EXPECT_FALSE(driver.showsWhole(*row(options.front())));
    choose(options.front(), Scrolling::drag);
    window.close();
}
