// The photography card on screen: its texts at the place's time, the windows' colours, and the
// return to the foreground.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class InstrumentsPhotographyViewTest : public instruments_testing::InstrumentTest {
  protected:
    // The tests' clock reads 10:20 UTC.
    static InstrumentsPhotographyView card(const std::string& offset) {
        return {true,
                "components_components_photography.png",
                "Photography",
                "19:10",
                "07:10",
                "06:30",
                "20:00",
                "06:00",
                "20:30",
                "12:30",
                "00:30",
                offset,
                "2026-03-10 10:20",
                "Europe/Rome"};
    }
    std::unique_ptr<Scene> mount(const InstrumentsPhotographyView& photography) {
        auto scene = std::make_unique<Scene>(view::View(photography).frame(175, 320), view::Size{175, 320});
        scene->runUntilIdle();
        return scene;
    }
    static std::string k(const char* name) {
        return view::localizedText(std::string("weather_components_instruments_photography_") + name);
    }
};

}  // namespace

TEST_F(InstrumentsPhotographyViewTest, TheCardShowsTheWindowUnderWayAtThePlacesTime) {
    auto scene = mount(card("-4.25"));  // 06:05 there
    const auto& state = scene->state<InstrumentsPhotographyView>();
    EXPECT_EQ(*state.now, "06:05");
    EXPECT_EQ(state.texts->primary_2, k("golden_hour_morning_2"));
    EXPECT_TRUE(state.texts->invert_image);
    EXPECT_TRUE(scene->findText("06:00-06:10"));
    EXPECT_TRUE(
        scene->findText(instrument_tile::keepingUnits(k("golden_hour_morning_4") + " 5 " + k("minutes"))));
    scene->writePNG(instruments_testing::snapshotPath("photography-tile.png"));

    // An offset that is no number: the UTC time.
    auto utc = mount(card("east"));
    EXPECT_EQ(*utc->state<InstrumentsPhotographyView>().now, "10:20");
    EXPECT_EQ(utc->state<InstrumentsPhotographyView>().texts->secondary_0, k("evening"));
}

TEST_F(InstrumentsPhotographyViewTest, ReturningToTheForegroundWorksTheWindowsOutOnceAgain) {
    storeUnit(5, 13);
    auto scene = mount(card("-4.25"));
    const auto& state = scene->state<InstrumentsPhotographyView>();
    EXPECT_TRUE(scene->findText(instrument_tile::keepingUnits("06:00 AM-06:10 AM")));
    platform::core::Clock::advancePinned(14 * 3600);  // 20:05 there
    scene->runUntilIdle();
    EXPECT_EQ(*state.now, "06:05");
    platform::core::Console::Capture console;
    platform::core::NotificationCenter::defaultCenter().post(
        platform::core::NotificationCenter::willEnterForeground);
    scene->runUntilIdle();
    EXPECT_EQ(*state.now, "20:05");
    EXPECT_EQ(state.texts->primary_2, k("golden_hour_evening_2"));
    EXPECT_FALSE(state.texts->invert_image);
    EXPECT_TRUE(scene->findText(instrument_tile::keepingUnits("07:10 PM-08:20 PM")));
    int lines = 0;
    for (const auto& line : console.lines()) lines += line == "Moving back to the foreground!";
    EXPECT_EQ(lines, 1);
}
