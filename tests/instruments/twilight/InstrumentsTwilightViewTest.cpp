// The twilight card on screen (its panel, sun and texts at the place's time, again on the return
// to the foreground) and the page it opens, with the devserver's ten days.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "instruments/twilight/InstrumentsTwilightView.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/view/LocalizedText.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/WholeTexts.h"

namespace view = platform::view;
using platform::view::testing::Scene;
using EventTexts = InstrumentsTwilightDetailView::EventTexts;

namespace {

// The tests' clock reads 10:20 UTC: these offsets put the place at the time named.
constexpr double k1944 = 9.4, k0500 = -5 - 20 / 60.0, k1010 = -10 / 60.0;

class InstrumentsTwilightViewTest
    : public instruments_testing::InstrumentTestOn<testing_support::DevserverSuite> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
    }
    void TearDown() override { platform::core::Settings::set("BACKEND_BASE_URL", ""); }

    // The worked day's events.
    static InstrumentsTwilightView card(double offset) {
        return {true,
                "components_components_twilight.png",
                "Sun",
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
                offset,
                "2026-03-10 10:20",
                "Europe/Rome",
                "45.4642",
                "9.19"};
    }
    std::unique_ptr<Scene> mount(const InstrumentsTwilightView& twilight) {
        auto scene = std::make_unique<Scene>(view::View(twilight).frame(175, 320), view::Size{175, 320});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    std::unique_ptr<Scene> mountPage(double offset = 1) {
        auto scene = std::make_unique<Scene>(
            view::View(InstrumentsTwilightDetailView{"06:05", "19:44", "19:40", "20:20", "21:05", "21:50",
                                                     "06:09", "05:30", "04:50", "04:10", offset,
                                                     "2026-03-10 11:20", "45.4642", "9.19"}),
            view::Size{393, 1400});
        scene->runUntilIdle();
        return scene;
    }
    static std::string text(const char* key) { return view::localizedText(key); }
    // Where the dial's scales end inside its frame: the rows belong between the two.
    static std::pair<double, double> betweenScales(const view::Rect& dial) {
        return {dial.minX() + dial.width() * 11 / 175, dial.minX() + dial.width() * 164 / 175};
    }
};

}  // namespace

TEST_F(InstrumentsTwilightViewTest, TheCardShowsTheHalfOfTheDayAndMovesTheSunToThePhase) {
    auto scene = mount(card(k1944));
    const auto& state = scene->state<InstrumentsTwilightView>();
    EXPECT_EQ(*state.now, "19:44");
    EXPECT_TRUE(*state.now_between_solar_noon_nadir);
    EXPECT_DOUBLE_EQ(*state.move, 38);
    EXPECT_EQ(*state.twilight_description, text("weather_components_instruments_twilight_sunset"));
    EXPECT_TRUE(*state.appear);
    // The evening panel: its five labels and times over the day's sun, moved down.
    EXPECT_TRUE(scene->findText(text("weather_components_instruments_twilight_sunset_start")));
    EXPECT_TRUE(scene->findText("21:50"));
    EXPECT_FALSE(scene->findText("04:10"));
    const view::Node* sun = scene->findIdentifier("twilight_sun");
    ASSERT_TRUE(sun);
    const view::Node* dial = scene->findIdentifier("twilight_dial");
    ASSERT_TRUE(dial);
    EXPECT_NEAR(scene->frameOf(sun).minY() - scene->frameOf(dial).minY(), 38, 0.5);
    scene->writePNG(instruments_testing::snapshotPath("twilight-tile.png"));

    // The morning before dawn: the night's sun moved up, the morning's rows.
    auto morning = mount(card(k0500));
    const auto& early = morning->state<InstrumentsTwilightView>();
    EXPECT_EQ(*early.now, "05:00");
    EXPECT_FALSE(*early.now_between_solar_noon_nadir);
    EXPECT_DOUBLE_EQ(*early.move, -38);
    EXPECT_TRUE(morning->findText("04:10"));
    EXPECT_FALSE(morning->findText("21:50"));
}

// Tromsø on 21 December, from the devserver: the sun does not rise. The missing sunrise and
// sunset show "-" and count as 00:00, so the evening walks on to dusk and night.
TEST_F(InstrumentsTwilightViewTest, APolarNightNamesItsPhaseAndMovesTheSun) {
    struct Case {
        double offset;  // from the tests' 10:20 UTC
        const char* now;
        double move;
        const char* key;
    };
    for (const Case c :
         {Case{2 + 10 / 60.0, "12:30", 38, "weather_components_instruments_twilight_sunset"},
          Case{7 + 10 / 60.0, "17:30", 112, "weather_components_instruments_twilight_night_description"}}) {
        SCOPED_TRACE(c.now);
        const InstrumentsTwilightView tromso{true,
                                             "components_components_twilight.png",
                                             "Sun",
                                             "-1",
                                             "-1",
                                             "-1",
                                             "13:53",
                                             "15:38",
                                             "16:56",
                                             "-1",
                                             "09:31",
                                             "07:47",
                                             "06:28",
                                             "11:42",
                                             "23:42",
                                             c.offset,
                                             "2026-12-21 10:20",
                                             "Europe/Oslo",
                                             "69.649",
                                             "18.956"};
        auto scene = mount(tromso);
        const auto& state = scene->state<InstrumentsTwilightView>();
        EXPECT_EQ(*state.now, c.now);
        EXPECT_TRUE(*state.now_between_solar_noon_nadir);
        EXPECT_DOUBLE_EQ(*state.move, c.move);
        EXPECT_EQ(*state.twilight_description, text(c.key));
        EXPECT_TRUE(scene->findText(text(c.key)));
        const view::Node* sun = scene->findIdentifier("twilight_sun");
        const view::Node* dial = scene->findIdentifier("twilight_dial");
        ASSERT_TRUE(sun && dial);
        EXPECT_NEAR(scene->frameOf(sun).minY() - scene->frameOf(dial).minY(), c.move, 0.5);
        const auto texts = scene->texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "-"), 2) << "sunset start and sunset";
        EXPECT_TRUE(scene->findText("16:56"));
    }
}

TEST_F(InstrumentsTwilightViewTest, ReturningToTheForegroundWorksThePhaseOutOnceAgain) {
    auto scene = mount(card(k1010));
    const auto& state = scene->state<InstrumentsTwilightView>();
    EXPECT_EQ(*state.now, "10:10");
    EXPECT_EQ(*state.twilight_description, text("weather_components_instruments_twilight_day_description"));

    // Staying on screen changes nothing; the return to the foreground does, with one line.
    platform::core::Clock::advancePinned(9 * 3600 + 34 * 60);
    scene->runUntilIdle();
    EXPECT_EQ(*state.now, "10:10");
    platform::core::Console::Capture console;
    platform::core::NotificationCenter::defaultCenter().post(
        platform::core::NotificationCenter::willEnterForeground);
    scene->runUntilIdle();
    scene->runAnimations();
    EXPECT_EQ(*state.now, "19:44");
    EXPECT_DOUBLE_EQ(*state.move, 38);
    int lines = 0;
    for (const auto& line : console.lines()) lines += line == "Moving back to the foreground!";
    EXPECT_EQ(lines, 1);
}

TEST_F(InstrumentsTwilightViewTest, TheClockFormatComesFromTheStoredTimeUnit) {
    storeUnit(5, 13);
    auto scene = mount(card(k1944));
    EXPECT_TRUE(*scene->state<InstrumentsTwilightView>().is12h);
    EXPECT_TRUE(scene->findText("07:44 PM"));
    EXPECT_TRUE(scene->findText("09:50 PM"));
}

TEST_F(InstrumentsTwilightViewTest, ThePageShowsTheCardsEventsUntilADayIsChosen) {
    // The reply takes its time: the first choice comes before it.
    instruments_testing::delayNextReply(devserver(), "/api/1_6/astro/days.php");
    auto scene = mountPage();
    auto& state = scene->state<InstrumentsTwilightDetailView>();
    const EventTexts handed{"04:10", "04:50", "05:30", "06:05", "06:09",
                            "19:40", "19:44", "20:20", "21:05", "21:50"};
    EXPECT_EQ(*state.eventTexts, handed);
    EXPECT_TRUE(scene->findText("19:44"));

    // Day 3 before the reply: dashes everywhere.
    instruments_testing::tapChip(*scene, 3);
    scene->runUntilIdle();
    EXPECT_EQ(*state.eventTexts, InstrumentsTwilightDetailView::dayEvents({}, 3));
    EXPECT_FALSE(scene->findText("19:44"));

    // The reply changes nothing on screen until a day is chosen again.
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return state.astro_days->size() == 10; }));
    scene->runUntilIdle();
    EXPECT_EQ((*state.eventTexts)[0], "-1");
    instruments_testing::tapChip(*scene, 4);
    instruments_testing::tapChip(*scene, 3);
    scene->runUntilIdle();
    const auto& day3 = state.astro_days->at(3);
    EXPECT_EQ((*state.eventTexts)[3], day3.sunrise.value_or("-1"));
    EXPECT_EQ((*state.eventTexts)[6], day3.sunset.value_or("-1"));
    EXPECT_TRUE(scene->findText(day3.sunset.value_or("?")));
    scene->writePNG(instruments_testing::snapshotPath("twilight-page.png"), 1);
}

TEST_F(InstrumentsTwilightViewTest, AShortReplyLeavesTheLaterDaysEmptyAndALoadedDayLacksOnlyItsOwnEvents) {
    testing_support::DevserverFault fault;
    fault.path = "/api/1_6/astro/days.php";
    fault.status = 200;
    fault.body = R"([{"date": "2026-03-10 00:00:00", "sunrise": "06:40", "sunset": "18:10"},
                     {"date": "2026-03-11 00:00:00", "dawn": "06:10", "sunrise": "06:38"}])";
    fault.count = 1;
    ASSERT_TRUE(devserver().setFault(fault));
    auto scene = mountPage();
    auto& state = scene->state<InstrumentsTwilightDetailView>();
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return state.astro_days->size() == 2; }));
    instruments_testing::tapChip(*scene, 1);
    scene->runUntilIdle();
    EXPECT_EQ(*state.eventTexts,
              (EventTexts{"-1", "-1", "06:10", "06:38", "-1", "-1", "-1", "-1", "-1", "-1"}));
    instruments_testing::tapChip(*scene, 5);
    scene->runUntilIdle();
    EXPECT_EQ(*state.eventTexts, InstrumentsTwilightDetailView::dayEvents({}, 0));
    instruments_testing::tapChip(*scene, 0);
    scene->runUntilIdle();
    EXPECT_EQ((*state.eventTexts)[3], "06:40");
    EXPECT_EQ((*state.eventTexts)[6], "18:10");
    EXPECT_EQ((*state.eventTexts)[7], "-1");
}

TEST_F(InstrumentsTwilightViewTest, TheChipsAndTheRequestCountFromThePlacesPresentDay) {
    // 10:20 UTC at +14 is already the 11th there.
    auto scene = mountPage(14);
    EXPECT_TRUE(scene->findText("Wed"));
    EXPECT_TRUE(scene->findText("11"));
    EXPECT_TRUE(scene->findText("20"));
    EXPECT_FALSE(scene->findText("10"));
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] {
        return devserver().requestLog().find("date=2026-03-11 00:20 ") != std::string::npos;
    })) << devserver().requestLog();

    // The 12-hour clock in every row.
    storeUnit(5, 13);
    auto twelve = mountPage();
    EXPECT_TRUE(twelve->findText("04:10 AM"));
    EXPECT_TRUE(twelve->findText("09:50 PM"));
}

// The rows of either half, on either clock, in every language, at each of the app's text steps
// and at the system's default and largest sizes: the five labels in one size, none smaller than
// a tile's caption minimum, each whole, inside the card and level with its time; the five times
// in one size on one line; and every text between the dial's scales, clear of the sun riding the
// left one and of the horizon marks that reach in from both. At a larger step than the smallest
// the labels and the times are no smaller than there wherever the dial keeps the size it has
// there; where it is smaller, the spacers above and below it are at their least length: the
// header and the phase text take the rest of the card, and there is no height the dial could
// have. German, Italian and Spanish at the usual and the largest step are drawn for people to
// look at.
TEST_F(InstrumentsTwilightViewTest, TheLabelsShareOneReadableSizeInLineWithTheirTimesAtEveryTextSize) {
    struct Half {
        double offset;
        const char* name;
        std::array<const char*, 5> keys, times;
    };
    const Half halves[] = {
        {k1944,
         "evening",
         {"weather_components_instruments_twilight_sunset_start",
          "weather_components_instruments_twilight_sunset", "weather_components_instruments_twilight_dusk",
          "weather_components_instruments_twilight_nautical_dusk",
          "weather_components_instruments_twilight_night"},
         {"19:40", "19:44", "20:20", "21:05", "21:50"}},
        {k0500,
         "morning",
         {"weather_components_instruments_twilight_sunrise_end",
          "weather_components_instruments_twilight_sunrise", "weather_components_instruments_twilight_down",
          "weather_components_instruments_twilight_nautical_down",
          "weather_components_instruments_twilight_night_end"},
         {"06:09", "06:05", "05:30", "04:50", "04:10"}}};
    struct TextSize {
        bool system;
        float step;
        view::DynamicTypeSize platform;
        std::string name;
    };
    std::vector<TextSize> sizes;
    for (int step = 0; step <= 6; ++step)
        sizes.push_back({false, float(step), view::DynamicTypeSize::large, "step " + std::to_string(step)});
    sizes.push_back({true, 3, view::DynamicTypeSize::large, "the system's default size"});
    sizes.push_back({true, 3, view::DynamicTypeSize::xxxLarge, "the system's largest size"});

    for (const bool twelve : {false, true}) {
        instruments_testing::storeUnits({{5, twelve ? 13 : 12}});
        for (const char* language : {"en", "it", "es", "fr", "de"}) {
            platform::core::Localization::shared().setLanguage(language);
            platform::core::Locale::setCurrent(platform::core::Locale(language));
            // Each half's dial height, label size and time size at the smallest step.
            struct Smallest {
                double dial = 0, label = 0, time = 0;
            };
            std::array<Smallest, 2> smallest{};
            for (const TextSize& size : sizes) {
                {
                    LayoutSettings layout;
                    layout.fontSystemTextSize = size.system;
                    layout.fontSliderValue = size.step;
                }
                for (std::size_t h = 0; h < 2; ++h) {
                    const Half& half = halves[h];
                    SCOPED_TRACE(std::string(language) + (twelve ? ", 12-hour" : ", 24-hour") + " at " +
                                 size.name + ", " + half.name);
                    Scene scene(view::View(card(half.offset)).frame(175, 320), view::Size{175, 320});
                    scene.setEnvironment(
                        [&size](view::EnvironmentValues& e) { e.dynamicTypeSize = size.platform; });
                    scene.runUntilIdle();
                    EXPECT_EQ(testing_support::brokenTexts(scene), std::vector<std::string>{});
                    const view::Rect tile = scene.frameOf(scene.find<InstrumentsTwilightView>());
                    const view::Rect dial = scene.frameOf(scene.findIdentifier("twilight_dial"));
                    const double unit = dial.width() / 175;
                    // The artwork: the sun's rays and glow reach 20.2 in from the dial's left edge,
                    // the right scale's inner edge is at 164, the horizon marks at 38 reach in to
                    // 21.25 and from 153.75.
                    const double left = dial.minX() + 20.2 * unit, right = dial.minX() + 164 * unit;
                    const double horizon = dial.minY() + 38 * unit;
                    const view::Rect marks[] = {
                        {{dial.minX(), horizon - 1.25 * unit}, {21.25 * unit, 2.5 * unit}},
                        {{dial.minX() + 153.75 * unit, horizon - 1.25 * unit}, {21.25 * unit, 2.5 * unit}}};
                    std::vector<double> labelSizes, timeSizes;
                    for (std::size_t i = 0; i < 5; ++i) {
                        const std::string labelText = text(half.keys[i]);
                        const std::string timeText = clock_time::shown(half.times[i], twelve);
                        const view::Node* label = scene.findText(labelText);
                        const view::Node* time = scene.findText(timeText);
                        ASSERT_TRUE(label && time) << labelText << " / " << timeText;
                        const view::Rect labelFrame = scene.frameOf(label), timeFrame = scene.frameOf(time);
                        labelSizes.push_back(view::textLayoutOf(*label)->fontSize);
                        timeSizes.push_back(view::textLayoutOf(*time)->fontSize);
                        EXPECT_GE(labelSizes.back(), instrument_tile::kCaptionMinimum) << labelText;
                        EXPECT_EQ(view::textLayoutOf(*time)->lineCount, 1) << timeText;
                        EXPECT_NEAR(labelFrame.midY(), timeFrame.midY(), 1)
                            << labelText << " beside " << timeText;
                        EXPECT_TRUE(labelFrame.minX() >= tile.minX() && labelFrame.maxX() <= tile.maxX() &&
                                    labelFrame.minY() >= tile.minY() && labelFrame.maxY() <= tile.maxY())
                            << labelText << " inside the card";
                        for (const auto& [shown, frame] :
                             {std::pair{labelText, labelFrame}, {timeText, timeFrame}}) {
                            EXPECT_GE(frame.minX(), left - 0.01) << shown << " under the sun's scale";
                            EXPECT_LE(frame.maxX(), right + 0.01) << shown << " under the right scale";
                            for (const view::Rect& mark : marks)
                                EXPECT_FALSE(frame.intersects(mark)) << shown << " under a horizon mark";
                        }
                    }
                    EXPECT_DOUBLE_EQ(*std::min_element(labelSizes.begin(), labelSizes.end()),
                                     *std::max_element(labelSizes.begin(), labelSizes.end()))
                        << "the labels' sizes";
                    EXPECT_DOUBLE_EQ(*std::min_element(timeSizes.begin(), timeSizes.end()),
                                     *std::max_element(timeSizes.begin(), timeSizes.end()))
                        << "the times' sizes";
                    if (!size.system && size.step == 0) {
                        smallest[h] = {dial.height(), labelSizes.front(), timeSizes.front()};
                    } else if (!size.system && dial.height() >= smallest[h].dial - 0.01) {
                        EXPECT_GE(labelSizes.front(), smallest[h].label)
                            << "the labels on a dial " << dial.height() << " high, as at step 0";
                        EXPECT_GE(timeSizes.front(), smallest[h].time)
                            << "the times on a dial " << dial.height() << " high, as at step 0";
                    } else if (!size.system) {
                        const view::Node* column = scene.findIdentifier("twilight_dial");
                        while (column && column->element().typeName() != "VStack") column = column->parent();
                        ASSERT_TRUE(column);
                        for (const auto& child : column->children()) {
                            if (const auto least = child->element().spacerMinLength()) {
                                EXPECT_LE(child->frame().height(), *least + 0.01)
                                    << "a spacer beside a dial " << dial.height() << " high, "
                                    << smallest[h].dial << " at step 0";
                            }
                        }
                    }
                    // For people to look at: German, Italian and Spanish at the usual step and the
                    // largest, on the wider clock, light and dark.
                    const std::string lang = language;
                    if (twelve && !size.system && (size.step == 3 || size.step == 6) && lang != "en" &&
                        lang != "fr") {
                        scene.runAnimations();
                        for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
                            scene.setEnvironment([&size, scheme](view::EnvironmentValues& e) {
                                e.dynamicTypeSize = size.platform;
                                e.colorScheme = scheme;
                            });
                            scene.runUntilIdle();
                            scene.writePNG(instruments_testing::snapshotPath(
                                "twilight-rows-" + lang + "-step" + std::to_string(int(size.step)) + "-" +
                                half.name + (scheme == view::ColorScheme::dark ? "-dark" : "-light") +
                                ".png"));
                        }
                    }
                }
            }
        }
    }
    platform::core::Localization::shared().setLanguage("");
}
