// The sensors' information pages: each page's elements in order, the humidity page's blue
// headings and the 5-point gap between its two columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sensors/SensorAboutPages.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class SensorPagesTest : public instruments_testing::InstrumentTest {};

// "" stands for an empty row; any other entry is the key of a title, heading or paragraph.
struct Page {
    view::View page;
    std::vector<std::string> elements;
};

}  // namespace

TEST_F(SensorPagesTest, EachInformationPageShowsItsElementsInOrder) {
    const std::vector<Page> pages{
        {SensorsTemperatureInfoTemperatureView{},
         {"instruments_thermometer_detail_about", "", "instruments_thermometer_detail_about_text", ""}},
        {SensorsPressureInfoPressureView{},
         {"instruments_barometer_detail_about", "", "instruments_barometer_detail_about_text"}},
        {SensorsHumidityInfoHumidityView{},
         {"instruments_hygrometer_detail_about", "", "instruments_hygrometer_detail_about_text", "",
          "instruments_hygrometer_absolute_humidity", "instruments_hygrometer_absolute_humidity_description",
          "", "instruments_hygrometer_relative_humidity",
          "instruments_hygrometer_relative_humidity_description", "",
          "instruments_hygrometer_detail_about_text2", ""}},
        {SensorsSunriseInfoSunriseView{},
         {"sensors_sunrise_detail_about", "", "sensors_sunrise_detail_about_text", ""}},
        {SensorsSunsetInfoSunsetView{},
         {"sensors_sunset_detail_about", "", "sensors_sunset_detail_about_text", ""}},
        {SensorsWindInfoWindView{},
         {"instruments_anemometer_detail_about", "", "instruments_anemometer_detail_about_text"}},
        {SensorsRainInfoRainView{},
         {"instruments_pluviometer_detail_about", "", "instruments_pluviometer_detail_about_text", ""}},
        {SensorsUvInfoUvView{},
         {"instruments_uv_meter_detail_about", "", "instruments_uv_meter_detail_about_text", "",
          "instruments_uv_meter_detail_about_uv_1_2", "instruments_uv_meter_detail_about_uv_1_2_description",
          "", "instruments_uv_meter_detail_about_uv_3_5",
          "instruments_uv_meter_detail_about_uv_3_5_description", "",
          "instruments_uv_meter_detail_about_uv_6_7", "instruments_uv_meter_detail_about_uv_6_7_description",
          "", "instruments_uv_meter_detail_about_uv_8_10",
          "instruments_uv_meter_detail_about_uv_8_10_description", "",
          "instruments_uv_meter_detail_about_uv_11", "instruments_uv_meter_detail_about_uv_11_description",
          ""}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.elements.front());
        Scene scene(p.page, {393, 852});
        scene.runUntilIdle();
        std::vector<std::string> expected;
        for (const auto& key : p.elements) expected.push_back(key.empty() ? "" : view::localizedText(key));
        EXPECT_EQ(scene.texts(), expected);
        // Every paragraph in the body style, the title in the headline.
        EXPECT_EQ(view::textLayoutOf(*scene.findText(expected[0]))->fontSize,
                  view::Font::pointSize(view::TextStyle::headline, view::DynamicTypeSize::large));
        EXPECT_EQ(view::textLayoutOf(*scene.findText(expected[2]))->fontSize,
                  view::Font::pointSize(view::TextStyle::body, view::DynamicTypeSize::large));
    }
}

TEST_F(SensorPagesTest, TheHumidityPagesHeadingsAreBlueAndItsColumnsFivePointsApart) {
    Scene scene(view::View(SensorsHumidityInfoHumidityView{}), {393, 852});
    scene.runUntilIdle();
    const auto* heading = scene.findText(view::localizedText("instruments_hygrometer_absolute_humidity"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->environment().foregroundColor(),
              view::Color::blue().resolve(view::ColorScheme::light));
    const auto last = scene.frameOf(
        scene.findText(view::localizedText("instruments_hygrometer_relative_humidity_description")));
    const auto texts = scene.findAll("Text");
    const view::Node* secondColumnEmpty = nullptr;
    for (const auto* t : texts)
        if (scene.frameOf(t).minY() > last.maxY() && !secondColumnEmpty) secondColumnEmpty = t;
    ASSERT_TRUE(secondColumnEmpty);
    EXPECT_NEAR(scene.frameOf(secondColumnEmpty).minY() - last.maxY(), 5, 1e-6);
    scene.writePNG(instruments_testing::snapshotPath("sensor-humidity-information.png"));
}
