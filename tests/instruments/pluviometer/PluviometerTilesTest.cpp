// The pluviometer's scale, its wave and its four tiles: the marks, the share and the value
// per unit, the water line, the vessels on screen, and the Quenta sample's sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/pluviometer/InstrumentsPluviometerPreviewView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaView.h"
#include "instruments/pluviometer/InstrumentsPluviometerView.h"
#include "instruments/pluviometer/PluviometerScale.h"
#include "instruments/pluviometer/PluviometerVessel.h"
#include "instruments/pluviometer/Wave.h"
#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitsTestSupport.h"

namespace view = platform::view;
using instruments_testing::pixelAt;
using platform::view::testing::Scene;

namespace {

UnitRows rows(std::int64_t option) {
    return option == 0 ? instruments_testing::defaultRows() : instruments_testing::chosen(option);
}

PluviometerScale scaleOf(std::int64_t option, const std::string& precip) {
    PluviometerScale scale;
    scale.update(rows(option), precip);
    return scale;
}

class PluviometerTilesTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile>
    std::unique_ptr<Scene> mount(const std::string& precip, bool loaded = true) {
        auto scene = std::make_unique<Scene>(
            view::View(
                Tile{loaded, 1, 2, 0, "components_components_pluviometer.png", "Pluviometer", precip, {}, 0})
                .frame(190, 320),
            view::Size{190, 320});
        scene->runUntilIdle();
        return scene;
    }
};

}  // namespace

TEST_F(PluviometerTilesTest, TheScaleFollowsTheAmountInEachUnit) {
    struct Case {
        std::int64_t option;
        const char* precip;
        const char* text;
        double med, max, percent;
        bool metric, millimetres;
    };
    for (const Case c : {
             Case{14, "0.5", "0.5 mm", 0.5, 1, 50, true, true},
             Case{14, "1", "1.0 mm", 0.5, 1, 100, true, true},
             Case{0, "10", "10.0 mm", 5, 10, 100, true, true},
             Case{14, "23", "2.3 cm", 25, 50, 46, true, false},
             Case{14, "150", "15.0 cm", 75, 150, 100, true, false},
             Case{14, "0", "0.0 mm", 0.5, 1, 0, true, true},
             Case{15, "12.7", "0.50 in", 0.5, 1, 50.000027, false, true},
             Case{15, "2.54", "0.10 in", 0.25, 0.5, 20.0000108, false, true},
             Case{15, "254", "10.00 in", 5.0000027, 10.0000054, 100, false, true},
         }) {
        SCOPED_TRACE(std::string(c.precip) + " " + std::to_string(c.option));
        const PluviometerScale s = scaleOf(c.option, c.precip);
        EXPECT_EQ(s.precipText, c.text);
        EXPECT_NEAR(s.med, c.med, 1e-6);
        EXPECT_NEAR(s.max, c.max, 1e-6);
        ASSERT_TRUE(s.percent);
        EXPECT_NEAR(*s.percent, c.percent, 1e-5);
        EXPECT_EQ(s.unitMetricInches, c.metric);
        EXPECT_EQ(s.metricMmCm, c.millimetres);
        EXPECT_EQ(s.min, 0);
    }
}

TEST_F(PluviometerTilesTest, NoAmountShowsADashWithTheSmallestScaleAndNoWater) {
    for (const char* precip : {"-1", "-3", "abc", "", "nan", "inf", "1e999"}) {
        SCOPED_TRACE(precip);
        const PluviometerScale mm = scaleOf(14, precip);
        EXPECT_EQ(mm.precipText, "- mm");
        EXPECT_FALSE(mm.percent);
        EXPECT_EQ(mm.max, 1);
        const PluviometerScale in = scaleOf(15, precip);
        EXPECT_EQ(in.precipText, "- in");
        EXPECT_FALSE(in.percent);
        EXPECT_DOUBLE_EQ(in.max, 0.1);
    }
    // An option that is no precipitation unit keeps the scale and drops the text.
    PluviometerScale kept = scaleOf(14, "23");
    kept.update(rows(3), "5");
    EXPECT_EQ(kept.precipText, "");
    EXPECT_EQ(kept.max, 50);
    EXPECT_FALSE(kept.metricMmCm);
    // The vessel's whole per cent: toward zero, none when it is no usable share.
    EXPECT_EQ(PluviometerScale::vesselPercent(46.9), 46);
    EXPECT_EQ(PluviometerScale::vesselPercent(-0.5), 0);
    EXPECT_EQ(PluviometerScale::vesselPercent(std::nullopt), std::nullopt);
    EXPECT_EQ(PluviometerScale::vesselPercent(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(PluviometerScale::vesselPercent(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(PluviometerScale::vesselPercent(1e19), std::nullopt);
}

TEST_F(PluviometerTilesTest, TheWaveIsOnePeriodAcrossAtTheSharesLevel) {
    const auto line = Wave::line(0, 0.5, 200, 100);
    ASSERT_EQ(line.size(), 73u);
    EXPECT_DOUBLE_EQ(line.front().x, 0);
    EXPECT_DOUBLE_EQ(line.back().x, 200);
    EXPECT_NEAR(line.front().y, 50, 1e-9);
    EXPECT_NEAR(line[18].y, 50 + 1.5, 1e-9) << "a quarter period: the amplitude, 1.5 % of the height";
    EXPECT_NEAR(Wave::level(0, 100), 95.12, 1e-9);
    EXPECT_NEAR(Wave::level(0.5, 100), 50, 1e-9);
    EXPECT_NEAR(Wave::level(1, 100), 4.88, 1e-9);
    // A phase shifts the sine, not the line's ends.
    const auto shifted = Wave::line(90, 0.5, 200, 100);
    EXPECT_EQ(shifted.size(), 73u);
    EXPECT_NEAR(shifted.front().y, 51.5, 1e-9);
    EXPECT_DOUBLE_EQ(shifted.back().x, 200);
    const auto path = Wave{0, 0.5}.path({{0, 0}, {200, 100}});
    EXPECT_TRUE(path.contains({100, 90}));
    EXPECT_FALSE(path.contains({100, 10}));
}

TEST_F(PluviometerTilesTest, MarksStandAtTheirOffsetsInEachDrawing) {
    EXPECT_EQ(PluviometerVessel::markTexts(0, 2.5, 5, true, true),
              (std::array<std::string, 3>{"5.0 mm", "2.5 mm", "0 mm"}));
    EXPECT_EQ(PluviometerVessel::markTexts(0, 25, 50, true, false),
              (std::array<std::string, 3>{"5.0 cm", "2.5 cm", "0 cm"}));
    EXPECT_EQ(PluviometerVessel::markTexts(0, 0.05, 0.1, false, false),
              (std::array<std::string, 3>{"0.10 in", "0.05 in", "0 in"}));
    struct Case {
        PluviometerVessel::Style style;
        double inset;
    };
    for (const Case c :
         {Case{PluviometerVessel::Style::standard, 20}, Case{PluviometerVessel::Style::quenta, 30}}) {
        Scene scene(view::View(PluviometerVessel{50, 0, 2.5, 5, true, true, c.style}).frame(200, 200),
                    {200, 200});
        scene.runUntilIdle();
        const auto top = scene.frameOf(scene.findText("5.0 mm"));
        const auto middle = scene.frameOf(scene.findText("2.5 mm"));
        const auto bottom = scene.frameOf(scene.findText("0 mm"));
        EXPECT_NEAR(top.midY(), c.inset, 0.5);
        EXPECT_NEAR(middle.midY(), 100, 0.5);
        EXPECT_NEAR(bottom.midY(), 200 - c.inset, 0.5);
        EXPECT_TRUE(scene.findIdentifier("pluviometer_water"));
    }
    Scene empty(view::View(PluviometerVessel{std::nullopt, 0, 0.5, 1}).frame(200, 200), {200, 200});
    empty.runUntilIdle();
    EXPECT_FALSE(empty.findIdentifier("pluviometer_water"));
}

TEST_F(PluviometerTilesTest, EachTileDrawsItsReadingAndTheWaveKeepsMoving) {
    storeUnit(6, 14);
    auto standard = mount<InstrumentsPluviometerView>("23");
    EXPECT_TRUE(standard->findText("2.3 cm"));
    EXPECT_TRUE(standard->findText("5.0 cm"));
    EXPECT_TRUE(standard->find("Circle")) << "the green dot";
    EXPECT_FALSE(standard->runAnimations(3)) << "the wave repeats for ever";
    standard->writePNG(instruments_testing::snapshotPath("pluviometer-tile.png"));
    // The water's blue shows in the vessel's lower half, and the card's colour outside it.
    const auto water = pixelAt(*standard, {95, 160});
    EXPECT_GT(water.blue, water.red + 40);
    const auto card = pixelAt(*standard, {8, 160});
    EXPECT_EQ((std::array<unsigned, 3>{card.red, card.green, card.blue}),
              (std::array<unsigned, 3>{0x3B, 0x4B, 0x53}));

    auto quenta = mount<InstrumentsPluviometerQuentaView>("30");
    EXPECT_TRUE(quenta->findText("3.0 cm"));
    quenta->runAnimations(0.7);
    quenta->writePNG(instruments_testing::snapshotPath("pluviometer-quenta-tile.png"));
    const auto sage = pixelAt(*quenta, {8, 160});
    EXPECT_EQ((std::array<unsigned, 3>{sage.red, sage.green, sage.blue}),
              (std::array<unsigned, 3>{0xC4, 0xCD, 0xB3}));

    auto sample = mount<InstrumentsPluviometerPreviewView>("25");
    EXPECT_LT(sample->findAll("Circle").size(), standard->findAll("Circle").size()) << "no dot on a sample";
    EXPECT_FALSE(sample->find("NavigationLink"));
    auto loading = mount<InstrumentsPluviometerView>("23", false);
    loading->runAnimations(0.5);
    loading->writePNG(instruments_testing::snapshotPath("pluviometer-tile-loading.png"));
}

TEST_F(PluviometerTilesTest, TheQuentaSampleOpensItsSheetAndEveryDismissalClearsActiveUpdate) {
    auto scene = mount<InstrumentsPluviometerQuentaPreviewView>("25");
    auto& state = scene->state<InstrumentsPluviometerQuentaPreviewView>();
    const std::string name = view::localizedText("instruments_pluviometer_quenta_description_name");

    scene->tap(scene->find<InstrumentsPluviometerQuentaPreviewView>());
    scene->runAnimations(1);
    ASSERT_TRUE(scene->findText(name));
    state.activeUpdate = true;
    scene->writePNG(instruments_testing::snapshotPath("pluviometer-quenta-sheet.png"));
    {
        platform::core::Console::Capture console;
        scene->tap(scene->findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
        scene->runAnimations(1);
        EXPECT_EQ(console.lines(), std::vector<std::string>{"Dismissing sheet view..."});
    }
    EXPECT_FALSE(scene->findText(name));
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);
    EXPECT_FALSE(*state.activeUpdate);

    state.sheetAction = SheetAction::nothing;
    scene->tap(scene->find<InstrumentsPluviometerQuentaPreviewView>());
    scene->runAnimations(1);
    ASSERT_TRUE(scene->findText(name));
    state.activeUpdate = true;
    ASSERT_TRUE(scene->swipeDownSheet());
    scene->runAnimations(1);
    EXPECT_FALSE(scene->findText(name));
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::nothing) << "a swipe does not tell cancel";
    EXPECT_FALSE(*state.activeUpdate);
}
