// The photography card on screen: its texts at the place's time, the windows' colours, and the
// return to the foreground.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "platform/core/Console.h"
#include "platform/core/Locale.h"
#include "platform/core/Localization.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Text.h"
#include "state/LayoutSettings.h"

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

// Every text of the card at each of the app's text steps, on either clock and in every language,
// in the morning's blue hour, the evening's golden hour and the long countdown before it: none is
// drawn smaller than at the smallest step. Where the card is short of room at a larger step the
// phase gives way (its name shrinks, onto one line where two no longer fit) before the windows'
// times, lengths and their label become smaller than they are there, and the phase itself stays
// no smaller than there either. German at the step where the evening's name takes two lines is
// drawn for people to look at.
TEST_F(InstrumentsPhotographyViewTest, NoTextIsSmallerAtALargerTextStepThanAtTheSmallest) {
    struct Moment {
        const char* offset;  // from the tests' 10:20 UTC
        const char* name;
    };
    const Moment moments[] = {{"-4.25", "06:05"}, {"9.75", "20:05"}, {"-2.5", "07:50"}};
    for (const bool twelve : {false, true}) {
        instruments_testing::storeUnits({{5, twelve ? 13 : 12}});
        for (const char* language : {"en", "it", "es", "fr", "de"}) {
            platform::core::Localization::shared().setLanguage(language);
            platform::core::Locale::setCurrent(platform::core::Locale(language));
            for (const Moment& moment : moments) {
                // The texts as drawn at step 0, in the card's order, with their sizes.
                std::vector<std::pair<std::string, double>> smallest;
                for (int step = 0; step <= 6; ++step) {
                    SCOPED_TRACE(std::string(language) + (twelve ? ", 12-hour" : ", 24-hour") + " at " +
                                 moment.name + ", step " + std::to_string(step));
                    {
                        LayoutSettings layout;
                        layout.fontSystemTextSize = false;
                        layout.fontSliderValue = float(step);
                    }
                    auto scene = mount(card(moment.offset));
                    std::vector<std::pair<std::string, double>> drawn;
                    for (const view::Node* text : scene->findAll("Text")) {
                        const std::string content = *text->element().textContent(*text);
                        if (content.empty()) continue;
                        drawn.emplace_back(content, view::textLayoutOf(*text)->fontSize);
                    }
                    if (step == 0) {
                        smallest = drawn;
                        continue;
                    }
                    ASSERT_EQ(drawn.size(), smallest.size());
                    for (std::size_t i = 0; i < drawn.size(); ++i) {
                        ASSERT_EQ(drawn[i].first, smallest[i].first);
                        EXPECT_GE(drawn[i].second, smallest[i].second - 0.05)
                            << "\"" << drawn[i].first << "\" at " << drawn[i].second << " points, at step 0 "
                            << smallest[i].second;
                    }
                    if (std::string(language) == "de" && twelve && step == 4 &&
                        std::string(moment.offset) == "9.75")
                        scene->writePNG(
                            instruments_testing::snapshotPath("photography-de-step4-evening.png"));
                }
            }
        }
    }
    platform::core::Localization::shared().setLanguage("");
}
