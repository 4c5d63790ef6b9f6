// The air-quality tile: the class text and the dot per index text, the offline state and its
// end, the scale row's geometry, and the way to the about and information pages.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/airquality/AirQualityRow.h"
#include "instruments/airquality/AirQualityView.h"
#include "instruments/airquality/InstrumentsAirQualityDetailView.h"
#include "instruments/airquality/InstrumentsAirQualityView.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

constexpr double kWidth = 175;

class InstrumentsAirQualityViewTest : public instruments_testing::InstrumentTest {
  protected:
    static view::View tile(const std::string& index, bool loaded = true) {
        return view::NavigationStack(
            view::View(InstrumentsAirQualityView{loaded, 1, 2, 0, "components_components_air_quality.png",
                                                 "Air quality", "1", 0, index, "2"})
                .frame(kWidth, 320));
    }
    std::unique_ptr<Scene> mount(const std::string& index, bool loaded = true) {
        auto scene = std::make_unique<Scene>(tile(index, loaded), view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    static std::string classText(int n) {
        return view::localizedText("weather_components_instruments_air_quality_us_epa_index_" +
                                   std::to_string(n));
    }
    static std::string offline() {
        return view::localizedText("weather_components_instruments_air_quality_offline");
    }
    // The dot's leading edge from the track's start.
    static double markerOffset(const Scene& scene) {
        const auto* marker = scene.findIdentifier("air_quality_marker");
        const auto* track =
            scene.findWhere([](const view::Node& n) { return n.element().typeName() == "Capsule"; });
        return marker && track ? scene.frameOf(marker).minX() - scene.frameOf(track).minX() : -1;
    }
};

AirQualityView cardScale(std::optional<double> value) {
    return {AirQualityData(value, 0, 6, 0, 6), 0, 6};
}

}  // namespace

TEST_F(InstrumentsAirQualityViewTest, TheDotLiesOnTheTrackAtItsShareOfTheRangeHeldAtTheEnds) {
    const double w = 300;
    for (auto [value, offset] :
         {std::pair{1.0, (w - 5) / 6}, std::pair{3.0, (w - 5) / 2}, std::pair{6.0, w - 5},
          std::pair{0.0, 0.0}, std::pair{-2.0, 0.0}, std::pair{7.0, w - 5}})
        EXPECT_DOUBLE_EQ(cardScale(1).markerOffset(w, value), offset) << value;
    // A track over part of the scale: the dot is measured on the track.
    const AirQualityRow row{AirQualityData(4, 0, 10, 2, 6), 0, 6};
    EXPECT_DOUBLE_EQ(row.trackStartRatio(), 0.2);
    EXPECT_DOUBLE_EQ(row.trackWidthRatio(), 0.4);
    EXPECT_DOUBLE_EQ(AirQualityView({AirQualityData(4, 0, 10, 2, 6), 0, 6}).airQualityPosition(4), 0.5);
    // The gradient runs over the track; past it only part of the colours show.
    EXPECT_EQ(cardScale(1).gradientStartPoint(), (view::UnitPoint{0, 0.5}));
    EXPECT_EQ(cardScale(1).gradientEndPoint(), (view::UnitPoint{1, 0.5}));
    EXPECT_EQ(AirQualityView({AirQualityData(1, 0, 6, 0, 6), 0, 12}).gradientEndPoint(),
              (view::UnitPoint{2, 0.5}));
    EXPECT_EQ(AirQualityView::airQualityGradientColors().size(), 7u);
    // A range without width divides nothing.
    EXPECT_DOUBLE_EQ(AirQualityView({AirQualityData(1, 0, 0, 3, 3), 0, 6}).airQualityPosition(3), 0);
    EXPECT_DOUBLE_EQ(AirQualityRow({AirQualityData(1, 0, 0, 3, 3), 0, 6}).trackWidthRatio(), 0);
}

TEST_F(InstrumentsAirQualityViewTest, AnIndexOfOneToSixGivesItsClassAndDotAndAnythingElseNone) {
    struct Case {
        const char* index;
        int cls;        // 0: no class text
        double marker;  // the dot's value
    };
    for (const Case c : {Case{"3", 3, 3}, Case{"1", 1, 1}, Case{"6", 6, 6}, Case{"+2", 2, 2}, Case{"0", 0, 0},
                         Case{"7", 0, 0}, Case{"2.0", 0, 0}, Case{" 2", 0, 0}, Case{"", 0, 0},
                         Case{"-3", 0, 0}, Case{"99999999999999999999", 0, 0}}) {
        SCOPED_TRACE(c.index);
        auto scene = mount(c.index);
        const auto& state = scene->state<InstrumentsAirQualityView>();
        EXPECT_EQ(*state.is_api_in_error, 0);
        EXPECT_EQ(*state.air_quality, c.cls ? classText(c.cls) : "");
        EXPECT_EQ(state.data->value, c.marker);
        EXPECT_TRUE(scene->findText(view::localizedText("US EPA Index")));
        EXPECT_FALSE(scene->findText(offline()));
        EXPECT_NEAR(markerOffset(*scene),
                    cardScale(1).markerOffset(scene->frameOf(scene->find("Capsule")).width(), c.marker),
                    1e-6);
    }
}

TEST_F(InstrumentsAirQualityViewTest, AFailedRequestShowsTheNoticeUntilAGoodIndexComes) {
    auto scene = mount("-1");
    const auto& state = scene->state<InstrumentsAirQualityView>();
    EXPECT_EQ(*state.is_api_in_error, 1);
    EXPECT_TRUE(scene->findText(offline()));
    EXPECT_FALSE(scene->findText(view::localizedText("US EPA Index")));
    EXPECT_FALSE(scene->findIdentifier("air_quality_marker"));
    EXPECT_TRUE(scene->findText(view::localizedText("components_air_quality")));
    scene->writePNG(instruments_testing::snapshotPath("air-quality-tile-offline.png"));

    // The dashboard keeps the card while the next reply comes.
    scene->graph().setRoot(tile("4"));
    scene->runUntilIdle();
    const auto& again = scene->state<InstrumentsAirQualityView>();
    EXPECT_EQ(*again.is_api_in_error, 0);
    EXPECT_EQ(*again.air_quality, classText(4));
    EXPECT_FALSE(scene->findText(offline()));
    scene->writePNG(instruments_testing::snapshotPath("air-quality-tile.png"));
}

TEST_F(InstrumentsAirQualityViewTest, WhileLoadingOnlyTheHeaderIsLegible) {
    auto scene = mount("3", false);
    EXPECT_FALSE(
        scene->findText(view::localizedText("components_air_quality"))->environment().redactedPlaceholder);
    EXPECT_TRUE(scene->findText(classText(3))->environment().redactedPlaceholder);
    EXPECT_TRUE(scene->findText(view::localizedText("US EPA Index"))->environment().redactedPlaceholder);
    scene->writePNG(instruments_testing::snapshotPath("air-quality-tile-loading.png"));
}

TEST_F(InstrumentsAirQualityViewTest, TheTileOpensTheAboutPageWhoseRowOpensTheInformationPage) {
    auto scene = mount("2");
    scene->tap(scene->findText(classText(2)));
    scene->runAnimations();
    ASSERT_TRUE(scene->find<InstrumentsAirQualityDetailView>()) << scene->dump();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_air_quality_detail_section_about")));
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    ASSERT_TRUE(scene->find<InstrumentsAirQualityInfoAirQualityView>());
    const auto texts = scene->texts(scene->find("Form"));
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(texts.begin(), texts.begin() + 4),
        (std::vector<std::string>{view::localizedText("instruments_air_quality_detail_about"), "",
                                  view::localizedText("instruments_air_quality_detail_about_text_1"), ""}));
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_air_quality_detail_section_about_1")));
}
