// The barometer tile: the needle's angle from the pressure and the texts and dial of each
// pressure unit.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/barometer/InstrumentsBarometerView.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class InstrumentsBarometerViewTest : public instruments_testing::InstrumentTest {
  protected:
    std::unique_ptr<Scene> mount(const std::string& current, bool loaded = true) {
        auto scene = std::make_unique<Scene>(
            view::View(
                InstrumentsBarometerView{
                    loaded, 1, 2, 0, "components_components_barometer.png", "Barometer", current, {}, 0})
                .frame(175, 320),
            view::Size{175, 320});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
};

}  // namespace

TEST_F(InstrumentsBarometerViewTest, TheNeedleFollowsTheMillibarsInEveryUnit) {
    struct Case {
        std::int64_t option;  // 0: nothing stored
        const char* dial;
        const char* value;
        const char* unit;
    };
    for (const Case c :
         {Case{0, "Barometer_mbar", "1013", "mBar"}, Case{4, "Barometer_mbar", "1013", "mBar"},
          Case{5, "Barometer_inhg", "29.9", "inHg"}, Case{6, "Barometer_mmhg", "759.8", "mmHg"},
          Case{7, "Barometer_hpa", "1013", "hPa"}, Case{8, "Barometer_kpa", "101.3", "kPa"},
          Case{9, "Barometer_torr", "759.8", "torr"}}) {
        SCOPED_TRACE(c.option);
        testing_support::TempHome home;
        DatabaseViewModel tables;
        if (c.option) storeUnit(2, c.option);
        auto scene = mount("1013");
        const auto& state = scene->state<InstrumentsBarometerView>();
        EXPECT_NEAR(*state.barometer_angle, 138.065, 1e-9);
        EXPECT_EQ(*state.imageText, c.dial);
        EXPECT_EQ(*state.pressureText, c.value);
        EXPECT_EQ(*state.unitText, c.unit);
        if (c.option == 6) scene->writePNG(instruments_testing::snapshotPath("barometer-tile-mmhg.png"));
    }
}

TEST_F(InstrumentsBarometerViewTest, AnglesStayOnTheScaleAndANumberlessPressureRestsAtItsStart) {
    struct Case {
        const char* current;
        double angle;
        const char* value;
    };
    for (const Case c :
         {Case{"960", 0, "960"}, Case{"1013.25", 138.71625, "1013"}, Case{"1050", 234.45, "1050"},
          Case{"1060", 260.5, "1060"}, Case{"1100", 260.5, "1100"}, Case{"940", 0, "940"}, Case{"-1", 0, "-"},
          Case{"0", 0, "-"}, Case{"", 0, "-"}, Case{"abc", 0, "-"}}) {
        SCOPED_TRACE(c.current);
        auto scene = mount(c.current);
        const auto& state = scene->state<InstrumentsBarometerView>();
        EXPECT_NEAR(*state.barometer_angle, c.angle, 1e-9);
        EXPECT_EQ(*state.pressureText, c.value);
        EXPECT_EQ(*state.unitText, "mBar");
    }
}

TEST_F(InstrumentsBarometerViewTest, ANeedleWithoutAReadingDoesNotTurn) {
    auto scene = std::make_unique<Scene>(
        view::View(InstrumentsBarometerView{true, 1, 2, 0, "", "", "-1", {}, 0}).frame(175, 320),
        view::Size{175, 320});
    scene->runUntilIdle();
    EXPECT_FALSE(scene->graph().isAnimating());
    auto turning = std::make_unique<Scene>(
        view::View(InstrumentsBarometerView{true, 1, 2, 0, "", "", "1013", {}, 0}).frame(175, 320),
        view::Size{175, 320});
    turning->runUntilIdle();
    EXPECT_TRUE(turning->graph().isAnimating());
    turning->runAnimations();
    turning->writePNG(instruments_testing::snapshotPath("barometer-tile.png"));
}

TEST_F(InstrumentsBarometerViewTest, AnOptionThatIsNoPressureUnitShowsTheMillibarDialWithoutTexts) {
    units_testing::storeUnitRows({units_testing::unitRow(7, 2, 3)});
    auto scene = mount("1013");
    const auto& state = scene->state<InstrumentsBarometerView>();
    EXPECT_EQ(*state.imageText, "");
    EXPECT_EQ(*state.pressureText, "");
    EXPECT_EQ(*state.unitText, "");
    EXPECT_NEAR(*state.barometer_angle, 138.065, 1e-9);
    EXPECT_TRUE(scene->find("Image"));
    auto loading = mount("1013", false);
    loading->writePNG(instruments_testing::snapshotPath("barometer-tile-loading.png"));
}
