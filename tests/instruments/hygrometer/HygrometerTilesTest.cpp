// The hygrometer's tiles: the needle's angle and the verdict in the standard drawing, the
// Odrin edition and their samples, and the Odrin sample's sheet.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/hygrometer/HygrometerReading.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinView.h"
#include "instruments/hygrometer/InstrumentsHygrometerPreviewView.h"
#include "instruments/hygrometer/InstrumentsHygrometerView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

const char* const kDry = "weather_components_instruments_hygrometer_dry";
const char* const kComfort = "weather_components_instruments_hygrometer_comfort";
const char* const kWet = "weather_components_instruments_hygrometer_wet";

class HygrometerTilesTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile>
    std::unique_ptr<Scene> mount(const std::string& current, bool loaded = true,
                                 view::Size size = {175, 320}) {
        auto scene = std::make_unique<Scene>(
            view::View(
                Tile{loaded, 1, 2, 0, "components_components_hygrometer.png", "Hygrometer", current, {}, 0})
                .frame(size.width, size.height),
            size);
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
};

}  // namespace

TEST_F(HygrometerTilesTest, TheReadingTurnsTheNeedleAndGivesTheVerdict) {
    struct Case {
        const char* current;
        std::optional<double> standard;  // degrees; none: no reading
        const char* verdict;
        const char* value;
    };
    for (const Case c :
         {Case{"0", 0, kDry, "0"}, Case{"40", 120, kDry, "40"}, Case{"40.5", 121.5, kComfort, "40.5"},
          Case{"41", 123, kComfort, "41"}, Case{"50", 150, kComfort, "50"}, Case{"70", 210, kComfort, "70"},
          Case{"70.2", 210.6, kWet, "70.2"}, Case{"71", 213, kWet, "71"}, Case{"100", 300, kWet, "100"},
          Case{"+55", 165, kComfort, "+55"}, Case{"101", std::nullopt, "", "-"},
          Case{"-1", std::nullopt, "", "-"}, Case{"", std::nullopt, "", "-"},
          Case{"abc", std::nullopt, "", "-"}}) {
        SCOPED_TRACE(c.current);
        const auto standard = HygrometerReading::of(c.current, 3);
        const auto edition = HygrometerReading::of(c.current, 1);
        ASSERT_EQ(standard.angle.has_value(), c.standard.has_value());
        ASSERT_EQ(edition.angle.has_value(), c.standard.has_value());
        if (c.standard) {
            EXPECT_NEAR(*standard.angle, *c.standard, 1e-9);
            EXPECT_NEAR(*edition.angle, *c.standard / 3, 1e-9);
        }
        EXPECT_EQ(standard.descriptionKey, c.verdict);
        EXPECT_EQ(standard.value, c.value);
    }
}

TEST_F(HygrometerTilesTest, EachTileShowsItsReadingAndANewOneAtItsNextAppearance) {
    {
        auto scene = mount<InstrumentsHygrometerView>("50");
        const auto& state = scene->state<InstrumentsHygrometerView>();
        EXPECT_DOUBLE_EQ(*state.hygrometer_angle, 150);
        EXPECT_EQ(*state.description, view::localizedText(kComfort));
        EXPECT_TRUE(scene->findText(view::formatText(view::localizedText("%@%%"), {std::string("50")})));
        EXPECT_TRUE(scene->find("Circle")) << "the green dot";
        scene->writePNG(instruments_testing::snapshotPath("hygrometer-tile.png"));
    }
    {
        auto scene = mount<InstrumentsHygrometerOdrinView>("30");
        EXPECT_DOUBLE_EQ(*scene->state<InstrumentsHygrometerOdrinView>().hygrometer_angle, 30);
        EXPECT_EQ(*scene->state<InstrumentsHygrometerOdrinView>().description, view::localizedText(kDry));
        scene->writePNG(instruments_testing::snapshotPath("hygrometer-odrin-tile.png"));
    }
    {
        // The card kept while the place's humidity changes: the needle follows, and a reading gone
        // out of range leaves no verdict of the earlier one on screen.
        auto scene = mount<InstrumentsHygrometerView>("80");
        EXPECT_EQ(*scene->state<InstrumentsHygrometerView>().description, view::localizedText(kWet));
        scene->graph().setRoot(
            view::View(InstrumentsHygrometerView{true, 1, 2, 0, "", "", "30", {}, 0}).frame(175, 320));
        scene->runUntilIdle();
        scene->advance(0.5);
        const double halfway = *scene->state<InstrumentsHygrometerView>().hygrometer_angle;
        EXPECT_DOUBLE_EQ(halfway, 90) << "the state holds the new angle; the needle turns to it";
        scene->graph().setRoot(
            view::View(InstrumentsHygrometerView{true, 1, 2, 0, "", "", "101", {}, 0}).frame(175, 320));
        scene->runUntilIdle();
        EXPECT_DOUBLE_EQ(*scene->state<InstrumentsHygrometerView>().hygrometer_angle, 0);
        EXPECT_EQ(*scene->state<InstrumentsHygrometerView>().description, "");
    }
}

TEST_F(HygrometerTilesTest, WhileLoadingTheHeaderStaysLegible) {
    auto scene = mount<InstrumentsHygrometerOdrinView>("30", false);
    const auto* title = scene->findText(view::localizedText("components_hygrometer"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->environment().redactedPlaceholder);
    scene->writePNG(instruments_testing::snapshotPath("hygrometer-odrin-tile-loading.png"));
    auto standard = mount<InstrumentsHygrometerView>("30", false);
    standard->writePNG(instruments_testing::snapshotPath("hygrometer-tile-loading.png"));
}

TEST_F(HygrometerTilesTest, TheSamplesHaveNoDotAndLeadNowhere) {
    auto scene = mount<InstrumentsHygrometerPreviewView>("30", true, {190, 320});
    EXPECT_DOUBLE_EQ(*scene->state<InstrumentsHygrometerPreviewView>().hygrometer_angle, 90);
    EXPECT_FALSE(scene->find("Circle"));
    EXPECT_FALSE(scene->find("NavigationLink"));
    auto edition = mount<InstrumentsHygrometerOdrinPreviewView>("30", true, {190, 320});
    EXPECT_FALSE(edition->find("NavigationLink"));
    EXPECT_DOUBLE_EQ(*edition->state<InstrumentsHygrometerOdrinPreviewView>().hygrometer_angle, 30);
    edition->writePNG(instruments_testing::snapshotPath("hygrometer-odrin-sample.png"));
}

TEST_F(HygrometerTilesTest, TheOdrinSampleOpensItsSheetWhichTellsHowItWasClosed) {
    auto scene = mount<InstrumentsHygrometerOdrinPreviewView>("30", true, {393, 852});
    auto& state = scene->state<InstrumentsHygrometerOdrinPreviewView>();
    scene->tap(scene->find<InstrumentsHygrometerOdrinPreviewView>());
    scene->runAnimations();
    EXPECT_TRUE(*state.descriptionPresented);
    ASSERT_TRUE(scene->findText(view::localizedText("instruments_hygrometer_odrin_description_name")));
    scene->writePNG(instruments_testing::snapshotPath("hygrometer-odrin-sheet.png"));
    {
        platform::core::Console::Capture console;
        scene->tap(scene->findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
        scene->runAnimations();
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"Dismissing sheet view..."}));
    }
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);

    // Again, and away by a swipe: the action stays as the close button left it.
    scene->tap(scene->find<InstrumentsHygrometerOdrinPreviewView>());
    scene->runAnimations();
    EXPECT_TRUE(*state.descriptionPresented);
    ASSERT_TRUE(scene->swipeDownSheet(0.6));
    scene->runAnimations();
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);
}
