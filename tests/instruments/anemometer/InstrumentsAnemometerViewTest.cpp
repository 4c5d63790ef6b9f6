// The anemometer's standard tile and its sample: the speed, the scale and the needle of each
// wind unit, the Beaufort classes, the downwind arrow and the tile on screen.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/AnemometerTile.h"
#include "instruments/anemometer/InstrumentsAnemometerPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerView.h"
#include "instruments/anemometer/WindUnit.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitsTestSupport.h"

namespace view = platform::view;
using anemometer_tile::Reading;
using platform::view::testing::Scene;

namespace {

UnitRows rows(std::int64_t option) {
    return option == 0 ? instruments_testing::defaultRows() : instruments_testing::chosen(option);
}

std::string unit(const char* key) {
    return view::localizedText(key);
}

class InstrumentsAnemometerViewTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile = InstrumentsAnemometerView>
    std::unique_ptr<Scene> mount(const std::string& current, const std::string& degree = "90",
                                 bool loaded = true) {
        auto scene = std::make_unique<Scene>(view::View(Tile{loaded,
                                                             1,
                                                             2,
                                                             0,
                                                             "components_components_anemometer.png",
                                                             "Anemometer",
                                                             current,
                                                             degree,
                                                             "E",
                                                             {},
                                                             0})
                                                 .frame(175, 320),
                                             view::Size{175, 320});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
};

}  // namespace

TEST_F(InstrumentsAnemometerViewTest, EachUnitGivesItsScaleTextAndNeedle) {
    struct Case {
        std::int64_t option;  // 0: the placeholder row
        const char* current;
        const char* scale;
        const char* text;
        double angle;
        const char* unitKey;
    };
    const char* kmh = "weather_components_instruments_wind_speed_kmh";
    const char* mph = "weather_components_instruments_wind_speed_mph";
    const char* ms = "weather_components_instruments_wind_speed_ms";
    const char* knots = "weather_components_instruments_wind_speed_knots";
    const char* bft = "weather_components_instruments_wind_speed_beaufort";
    for (const Case c : {
             Case{0, "0", "Anemometer_kmh", "0", 0, kmh},
             Case{0, "10", "Anemometer_kmh", "10", 30, kmh},
             Case{16, "150", "Anemometer_kmh", "150", 330, kmh},
             Case{17, "0", "Anemometer_mph", "0.0", 0, mph},
             Case{17, "10", "Anemometer_mph", "6.2", 18.64113, mph},
             Case{17, "150", "Anemometer_mph", "93.2", 279.61695, mph},
             Case{18, "0", "Anemometer_ms", "0.0", 0, ms},
             Case{18, "10", "Anemometer_ms", "2.8", 16.66668, ms},
             Case{18, "150", "Anemometer_ms", "41.7", 250.0002, ms},
             Case{19, "0", "Anemometer_knots", "0.0", 0, knots},
             Case{19, "10", "Anemometer_knots", "5.4", 16.19871, knots},
             Case{19, "150", "Anemometer_knots", "81.0", 242.98065, knots},
             Case{20, "0", "Anemometer_beaufort", "0", 0, bft},
             Case{20, "10", "Anemometer_beaufort", "2", 30, bft},
             Case{20, "150", "Anemometer_beaufort", "13", 195, bft},
             Case{16, "12.5", "Anemometer_kmh", "12", 37.5, kmh},
             Case{16, "-2", "Anemometer_kmh", "-2", -6, kmh},
         }) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.current);
        const Reading r = Reading::of(rows(c.option), c.current);
        EXPECT_EQ(r.imageText, c.scale);
        EXPECT_EQ(r.windText, c.text);
        EXPECT_EQ(r.unitText, unit(c.unitKey));
        ASSERT_TRUE(r.angle);
        EXPECT_NEAR(*r.angle, c.angle, 1e-4);
    }
}

TEST_F(InstrumentsAnemometerViewTest, NoSpeedShowsADashWithTheNeedleAtRestAndNoUnitShowsNothing) {
    for (const char* current : {"-1", "", "abc", "inf", "nan"}) {
        SCOPED_TRACE(current);
        for (std::int64_t option : {0, 17, 20}) {
            const Reading r = Reading::of(rows(option), current);
            EXPECT_EQ(r.windText, "-");
            EXPECT_FALSE(r.unitText.empty());
            EXPECT_EQ(r.angle, 0.0);
        }
    }
    const Reading none = Reading::of(rows(3), "10");
    EXPECT_EQ(none.imageText, "");
    EXPECT_EQ(none.windText, "");
    EXPECT_EQ(none.unitText, "");
    EXPECT_FALSE(none.angle);
}

TEST_F(InstrumentsAnemometerViewTest, BeaufortClassesHoldTheirUpperBound) {
    struct Case {
        float knots;
        int beaufort;
    };
    for (const Case c :
         {Case{-3, 0}, Case{0, 0}, Case{0.97f, 0}, Case{1, 1}, Case{1.08f, 1}, Case{3, 1}, Case{3.002f, 2},
          Case{6, 2}, Case{10.8f, 4}, Case{85, 13}, Case{89, 14}, Case{99.9f, 16}, Case{105.99f, 16},
          Case{106, 16}, Case{106.05f, 17}, Case{500, 17}}) {
        SCOPED_TRACE(c.knots);
        EXPECT_EQ(wind_unit::beaufort(c.knots), c.beaufort);
    }
    // The class from km/h: 1.8 km/h is 0.97 knots, 2 km/h 1.08, 196.4 km/h 106.05.
    EXPECT_EQ(wind_unit::convertedForTile(1.8f, UnitOption::beaufort), 0);
    EXPECT_EQ(wind_unit::convertedForTile(2, UnitOption::beaufort), 1);
    EXPECT_EQ(wind_unit::converted(196.3, UnitOption::beaufort), 16);
    EXPECT_EQ(wind_unit::converted(196.4, UnitOption::beaufort), 17);
}

TEST_F(InstrumentsAnemometerViewTest, TheArrowPointsDownwind) {
    struct Case {
        const char* degree;
        double angle;
    };
    for (const Case c :
         {Case{"0", 180}, Case{"90", 270}, Case{"180", 360}, Case{"181", 1}, Case{"270", 90},
          Case{"359", 179}, Case{"360", 180}, Case{"-10", 170}, Case{"x", 180}, Case{"", 180}}) {
        SCOPED_TRACE(c.degree);
        EXPECT_DOUBLE_EQ(anemometer_tile::downwindAngle(c.degree), c.angle);
    }
}

TEST_F(InstrumentsAnemometerViewTest, TheTileTurnsToItsReadingEachTimeItComesOnScreen) {
    storeUnit(4, 17);
    auto scene = mount("10", "90");
    const auto& state = scene->state<InstrumentsAnemometerView>();
    EXPECT_NEAR(*state.current_angle, 18.64113, 1e-4);
    EXPECT_DOUBLE_EQ(*state.degree_angle, 270);
    EXPECT_EQ(*state.imageText, "Anemometer_mph");
    EXPECT_TRUE(scene->findText("6.2 " + unit("weather_components_instruments_wind_speed_mph")));
    EXPECT_TRUE(scene->findText("E"));
    EXPECT_TRUE(scene->find("Circle")) << "the green dot";
    EXPECT_EQ(scene->findAll("Image").size(), 5u)
        << "the icon, the scale, the compass, the arrow and the needle";
    scene->writePNG(instruments_testing::snapshotPath("anemometer-tile-mph.png"));

    auto sample = mount<InstrumentsAnemometerPreviewView>("10", "90");
    EXPECT_FALSE(sample->find("Circle")) << "a sample has no dot";
    EXPECT_FALSE(sample->find("NavigationLink"));
    EXPECT_TRUE(sample->findText("6.2 " + unit("weather_components_instruments_wind_speed_mph")));
}

TEST_F(InstrumentsAnemometerViewTest, ANeedleWithoutASpeedDoesNotTurnAndAnUnknownUnitHasNoScale) {
    auto resting = std::make_unique<Scene>(
        view::View(InstrumentsAnemometerView{true, 1, 2, 0, "", "", "-1", "0", "N", {}, 0}).frame(175, 320),
        view::Size{175, 320});
    resting->runUntilIdle();
    EXPECT_DOUBLE_EQ(*resting->state<InstrumentsAnemometerView>().current_angle, 0);
    EXPECT_TRUE(resting->findText("- " + unit("weather_components_instruments_wind_speed_kmh")));
    resting->runAnimations();

    auto turning = mount("20");
    turning->writePNG(instruments_testing::snapshotPath("anemometer-tile.png"));

    units_testing::storeUnitRows({units_testing::unitRow(40, 4, 3)});
    auto unknown = mount("10");
    EXPECT_EQ(*unknown->state<InstrumentsAnemometerView>().imageText, "");
    EXPECT_EQ(unknown->findAll("Image").size(), 4u) << "no scale";
    auto loading = mount("10", "90", false);
    loading->writePNG(instruments_testing::snapshotPath("anemometer-tile-loading.png"));
}
