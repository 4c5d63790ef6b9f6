// The moon card on screen: its texts each time it comes on screen, and the page it opens with
// today's rows in the user's units and the ten days the devserver sends.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/moon/InstrumentsMoonDetailView.h"
#include "instruments/moon/InstrumentsMoonView.h"
#include "instruments/moon/MoonPhase.h"
#include "platform/core/Settings.h"
#include "platform/view/LocalizedText.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class InstrumentsMoonViewTest
    : public instruments_testing::InstrumentTestOn<testing_support::DevserverSuite> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
    }
    void TearDown() override { platform::core::Settings::set("BACKEND_BASE_URL", ""); }

    static InstrumentsMoonView card(const std::string& fraction, const std::string& phase) {
        return {true,    "components_components_moon.png",
                "Moon",  "2026-03-10 11:20",
                1,       fraction,
                phase,   "384400",
                "21:05", "-1",
                "yes",   "45.4642",
                "9.19"};
    }
    std::unique_ptr<Scene> mountCard(const InstrumentsMoonView& moon) {
        auto scene = std::make_unique<Scene>(view::View(moon).frame(175, 320), view::Size{175, 320});
        scene->runUntilIdle();
        return scene;
    }
    std::unique_ptr<Scene> mountPage(const std::string& lat = "45.4642") {
        auto scene =
            std::make_unique<Scene>(view::View(InstrumentsMoonDetailView{"2026-03-10 11:20", 1, "45.3", "0.5",
                                                                         "100", "21:05", "-1", lat, "9.19"}),
                                    view::Size{393, 2400});
        scene->runUntilIdle();
        return scene;
    }
};

}  // namespace

TEST_F(InstrumentsMoonViewTest, TheCardNamesThePhaseAndTheIlluminationEachTimeItComesOnScreen) {
    auto scene = mountCard(card("56.78", "0.5"));
    const auto& state = scene->state<InstrumentsMoonView>();
    EXPECT_EQ(*state.moon_description, view::localizedText("weather_components_instruments_moon_phase_5"));
    EXPECT_EQ(*state.moon_illumination, moon_phase::illuminationText("56.78"));
    EXPECT_TRUE(scene->findText(*state.moon_description));
    scene->writePNG(instruments_testing::snapshotPath("moon-tile.png"));

    // A phase past the cycle's end shows no name, not the one of an earlier reading.
    Scene other(view::View(card("-1", "1.2")).frame(175, 320), view::Size{175, 320});
    other.runUntilIdle();
    EXPECT_EQ(*other.state<InstrumentsMoonView>().moon_description, "");
    EXPECT_EQ(*other.state<InstrumentsMoonView>().moon_illumination, moon_phase::illuminationText("-1"));
}

TEST_F(InstrumentsMoonViewTest, TheDistanceFollowsTheUnitAndAMissingMoonsetShowsADash) {
    struct Case {
        std::int64_t distance;  // 0: nothing stored
        std::int64_t clock;
        const char* shown;
        const char* rise;
    };
    for (const Case c : {Case{0, 0, "100.0 km", "21:05"}, Case{10, 12, "100.0 km", "21:05"},
                         Case{11, 13, "62.1 mi", "09:05 PM"}}) {
        SCOPED_TRACE(c.shown);
        testing_support::TempHome home;
        DatabaseViewModel tables;
        if (c.distance) storeUnit(3, c.distance);
        if (c.clock) storeUnit(5, c.clock);
        auto scene = mountPage();
        const auto& state = scene->state<InstrumentsMoonDetailView>();
        EXPECT_EQ(*state.moon_distance_correct_unit, c.shown);
        EXPECT_EQ(*state.moon_rise_correct_unit, c.rise);
        EXPECT_EQ(*state.moon_set_correct_unit, "-");
        EXPECT_EQ(*state.moon_description,
                  view::localizedText("weather_components_instruments_moon_phase_5"));
        EXPECT_TRUE(scene->findText("45.3%"));
    }
    const UnitRows kilometres{units_testing::unitRow(1, 3, 10)};
    EXPECT_EQ(InstrumentsMoonDetailView::distanceText("-1", kilometres), "- km");
    EXPECT_EQ(InstrumentsMoonDetailView::distanceText("far", {units_testing::unitRow(1, 3, 11)}), "- mi");
    EXPECT_EQ(InstrumentsMoonDetailView::distanceText("100", {units_testing::unitRow(1, 3, 12)}), "");
}

TEST_F(InstrumentsMoonViewTest, TheTenDaysComeFromTheDevserverForThePlacesPresentDay) {
    // The reply takes its time: the loading row shows meanwhile.
    instruments_testing::delayNextReply(devserver(), "/api/1_6/astro/days.php");
    auto scene = mountPage();
    EXPECT_TRUE(scene->findIdentifier("moon_days_loading"));
    const auto& state = scene->state<InstrumentsMoonDetailView>();
    ASSERT_TRUE(testing_support::drainUntil(*queue, [&] { return *state.isAstroDaysLoaded; }));
    scene->runUntilIdle();
    EXPECT_FALSE(scene->findIdentifier("moon_days_loading"));
    ASSERT_EQ(state.astro_days->size(), 10u);
    EXPECT_EQ(state.astro_days->front().date.value_or("").substr(0, 10), "2026-03-10");
    // 10:20 GMT, one hour ahead: the request names the place's 11:20.
    EXPECT_NE(devserver().requestLog().find("date=2026-03-10 11:20 "), std::string::npos)
        << devserver().requestLog();

    int shown = 0;
    for (const auto& day : *state.astro_days) {
        const std::string name = moon_phase::phaseName(day.moon_phase.value_or(""));
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(scene->findText(moon_phase::percentText(day.moon_fraction.value_or(""))));
        ++shown;
    }
    EXPECT_EQ(shown, 10);
    EXPECT_TRUE(scene->findText("Tue"));
    scene->writePNG(instruments_testing::snapshotPath("moon-page.png"), 1);
}

TEST_F(InstrumentsMoonViewTest, AFailedRequestKeepsTheLoadingRow) {
    platform::core::Settings::set("BACKEND_BASE_URL", "http://127.0.0.1:1/");
    auto scene = mountPage();
    testing_support::drainFor(*queue, std::chrono::milliseconds(300));
    scene->runUntilIdle();
    EXPECT_FALSE(*scene->state<InstrumentsMoonDetailView>().isAstroDaysLoaded);
    EXPECT_TRUE(scene->findIdentifier("moon_days_loading"));
}
