// The UV meter's tiles: the needle, the number's colour and the band in the standard drawing,
// the Tessor edition and their samples, and the Tessor sample's sheet.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "instruments/EditionSheetTestSupport.h"
#include "instruments/InstrumentsTestSupport.h"
#include "instruments/uvmeter/InstrumentsUvMeterPreviewView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/uvmeter/UvMeterReading.h"
#include "platform/view/LocalizedText.h"
#include "ui/AppColor.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

const view::Color kCyan = view::Color::rgb(0.5255, 0.8980, 0.9412);
const view::Color kYellow = view::Color::rgb(0.9922, 0.7882, 0.4549);
const view::Color kOrange = view::Color::rgb(0.9961, 0.5765, 0.2275);
const view::Color kPink = view::Color::rgb(0.9961, 0.1961, 0.5098);
const view::Color kPurple = view::Color::rgb(0.6824, 0.4118, 0.9216);

std::string band(const char* ending) {
    return std::string("weather_components_instruments_uv_meter_") + ending;
}
std::string tessorBand(const char* ending) {
    return std::string("instruments_uv_meter_tessor_description_description_") + ending;
}

class UvMeterTilesTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile>
    static view::View tile(const std::string& current, bool loaded = true) {
        return view::View(Tile{loaded,
                               1,
                               2,
                               0,
                               "components_components_uv_meter.png",
                               "UV meter",
                               current,
                               {},
                               0,
                               "06:45",
                               "20:10"});
    }
    template <typename Tile>
    std::unique_ptr<Scene> mount(const std::string& current, bool loaded = true,
                                 view::Size size = {175, 320}) {
        auto scene =
            std::make_unique<Scene>(tile<Tile>(current, loaded).frame(size.width, size.height), size);
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    template <typename Tile>
    static void show(Scene& scene, const std::string& current) {
        scene.graph().setRoot(tile<Tile>(current).frame(175, 320));
        scene.runUntilIdle();
        scene.runAnimations();
    }
};

}  // namespace

TEST_F(UvMeterTilesTest, TheIndexTurnsBothNeedlesAndNamesItsBand) {
    struct Case {
        const char* current;
        std::optional<double> standard, tessor;  // degrees; none: no reading
        std::optional<view::Color> colour;
        std::string band, tessorBand;
        const char* value;
    };
    const auto none = std::nullopt;
    for (const Case& c : {
             Case{"0", 0, 0, kCyan, band("low"), tessorBand("0_1"), "0"},
             Case{"2", 60, 45, kCyan, band("low"), tessorBand("0_1"), "2"},
             Case{"3", 90, 67, kYellow, band("medium"), tessorBand("0_1"), "3"},
             Case{"+4", 120, 90, kYellow, band("medium"), tessorBand("0_2"), "+4"},
             Case{"5", 150, 112, kYellow, band("medium"), tessorBand("0_3"), "5"},
             Case{"6", 180, 135, kOrange, band("high"), tessorBand("0_4"), "6"},
             Case{"7", 210, 158, kOrange, band("high"), tessorBand("0_4"), "7"},
             Case{"8", 240, 180, kPink, band("very_high"), tessorBand("0_5"), "8"},
             Case{"10", 300, 225, kPink, band("very_high"), tessorBand("0_5"), "10"},
             Case{"11", 330, 248, kPurple, band("extremly_high"), tessorBand("0_5"), "11"},
             // Past the scale's end: drawn at the end, not a full turn back to 0.
             Case{"12", 330, 248, kPurple, band("extremly_high"), tessorBand("0_5"), "12"},
             Case{"20", 330, 248, kPurple, band("extremly_high"), tessorBand("0_5"), "20"},
             // No reading: at rest, no colour, no band, "-".
             Case{"", none, none, none, "", "", "-"},
             Case{"-1", none, none, none, "", "", "-"},
             Case{"4.0", none, none, none, "", "", "-"},
             Case{" 4", none, none, none, "", "", "-"},
             Case{"4 ", none, none, none, "", "", "-"},
             Case{"UV", none, none, none, "", "", "-"},
             Case{"99999999999999999999", none, none, none, "", "", "-"},
         }) {
        SCOPED_TRACE(std::string("\"") + c.current + "\"");
        const auto standard = UvMeterReading::standard(c.current);
        const auto tessor = UvMeterReading::tessor(c.current);
        EXPECT_EQ(standard.angle, c.standard);
        EXPECT_EQ(tessor.angle, c.tessor);
        EXPECT_EQ(standard.colour, c.colour);
        EXPECT_FALSE(tessor.colour);
        EXPECT_EQ(standard.descriptionKey, c.band);
        EXPECT_EQ(tessor.descriptionKey, c.tessorBand);
        EXPECT_EQ(standard.value, c.value);
        EXPECT_EQ(tessor.value, c.value);
    }
}

TEST_F(UvMeterTilesTest, TheBandColoursChangeAtTheBandsBounds) {
    struct Case {
        std::int64_t index;
        view::Color colour;
    };
    for (const Case& c : {Case{0, kCyan}, Case{2, kCyan}, Case{3, kYellow}, Case{5, kYellow},
                          Case{6, kOrange}, Case{7, kOrange}, Case{8, kPink}, Case{10, kPink},
                          Case{11, kPurple}, Case{13, kPurple}, Case{-1, AppColor::accent()}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(uvIndexColor(c.index), c.colour);
    }
}

TEST_F(UvMeterTilesTest, EachTileShowsItsReadingAndANewOneWhenTheIndexChanges) {
    {
        auto scene = mount<InstrumentsUvMeterView>("6");
        const auto& state = scene->state<InstrumentsUvMeterView>();
        EXPECT_DOUBLE_EQ(*state.angle, 180);
        EXPECT_EQ(*state.color, kOrange);
        EXPECT_EQ(*state.description, view::localizedText(band("high")));
        EXPECT_TRUE(scene->findText("6"));
        EXPECT_TRUE(scene->findText(view::formatText(view::localizedText("%@ UV"), {std::string("6")})));
        EXPECT_TRUE(scene->find("Circle")) << "the green dot";
        scene->writePNG(instruments_testing::snapshotPath("uv-meter-tile.png"));

        // A missing index after a reading: the needle back at rest at once, white, no band.
        show<InstrumentsUvMeterView>(*scene, "-1");
        EXPECT_DOUBLE_EQ(*state.angle, 0);
        EXPECT_EQ(*state.color, view::Color::white());
        EXPECT_EQ(*state.description, "");
        EXPECT_TRUE(scene->findText(view::formatText(view::localizedText("%@ UV"), {std::string("-")})));
        show<InstrumentsUvMeterView>(*scene, "12");
        EXPECT_DOUBLE_EQ(*state.angle, 330);
        EXPECT_EQ(*state.color, kPurple);
    }
    {
        auto scene = mount<InstrumentsUvMeterTessorView>("5");
        const auto& state = scene->state<InstrumentsUvMeterTessorView>();
        EXPECT_DOUBLE_EQ(*state.angle, 112);
        EXPECT_EQ(*state.description, view::localizedText(tessorBand("0_3")));
        scene->writePNG(instruments_testing::snapshotPath("uv-meter-tessor-tile.png"));
        show<InstrumentsUvMeterTessorView>(*scene, "");
        EXPECT_DOUBLE_EQ(*state.angle, 0) << "no reading does not keep the needle at 112";
        EXPECT_EQ(*state.description, "");
        show<InstrumentsUvMeterTessorView>(*scene, "3");
        EXPECT_DOUBLE_EQ(*state.angle, 67);
    }
}

TEST_F(UvMeterTilesTest, WhileLoadingTheHeaderStaysLegible) {
    auto scene = mount<InstrumentsUvMeterTessorView>("5", false);
    const auto* title = scene->findText(view::localizedText("components_uv_meter"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->environment().redactedPlaceholder);
    scene->writePNG(instruments_testing::snapshotPath("uv-meter-tessor-tile-loading.png"));
    auto standard = mount<InstrumentsUvMeterView>("5", false);
    standard->writePNG(instruments_testing::snapshotPath("uv-meter-tile-loading.png"));
}

TEST_F(UvMeterTilesTest, TheSamplesHaveNoDotAndLeadNowhere) {
    auto scene = mount<InstrumentsUvMeterPreviewView>("6", true, {190, 320});
    EXPECT_DOUBLE_EQ(*scene->state<InstrumentsUvMeterPreviewView>().angle, 180);
    EXPECT_FALSE(scene->find("Circle"));
    EXPECT_FALSE(scene->find("NavigationLink"));
    auto edition = mount<InstrumentsUvMeterTessorPreviewView>("6", true, {190, 320});
    EXPECT_FALSE(edition->find("NavigationLink"));
    EXPECT_DOUBLE_EQ(*edition->state<InstrumentsUvMeterTessorPreviewView>().angle, 135);
    EXPECT_EQ(*edition->state<InstrumentsUvMeterTessorPreviewView>().description,
              view::localizedText(tessorBand("0_4")));
    edition->writePNG(instruments_testing::snapshotPath("uv-meter-tessor-sample.png"));
}

TEST_F(UvMeterTilesTest, TheTessorSampleOpensItsSheetWhichTellsHowItWasClosed) {
    auto scene = mount<InstrumentsUvMeterTessorPreviewView>("6", true, {393, 852});
    instruments_testing::expectTheSheetTellsHowItWasClosed<InstrumentsUvMeterTessorPreviewView>(
        *scene, "instruments_uv_meter_tessor_description_name", "uv-meter-tessor-sheet.png");
}
