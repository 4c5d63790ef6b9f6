// The eight sensor tiles on screen: their lines from the unit stored in a real database file,
// the frame's placeholders, text sizes and type clamp, and the way to the about and
// information pages.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsPressureView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsTemperatureView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class SensorTilesTest : public instruments_testing::InstrumentTest {
  protected:
    std::unique_ptr<Scene> mount(view::View tile) {
        auto scene =
            std::make_unique<Scene>(view::NavigationStack(tile.frame(175, 110)), view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    static std::string name(const char* key) { return localizedString(key, "components"); }
};

// A tile, its name key, the value line it shows with the example values, its about page's row
// key and its information page's title and paragraph keys.
struct Sensor {
    std::function<view::View(bool)> tile;
    const char* nameKey;
    const char* value;
    const char* rowKey;
    const char* titleKey;
    const char* textKey;
};

std::vector<Sensor> sensors() {
    return {
        {[](bool l) {
             return view::View(SensorsTemperatureView{l, "", "", "21", "19"});
         },
         "components_temperature", "21°C", "instruments_thermometer_detail_section_about_1",
         "instruments_thermometer_detail_about", "instruments_thermometer_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsPressureView{l, "", "", "1013"});
         },
         "components_pressure", "1013 mBar", "instruments_barometer_detail_section_about_1",
         "instruments_barometer_detail_about", "instruments_barometer_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsHumidityView{l, "", "", "65%"});
         },
         "components_humidity", "65%", "instruments_hygrometer_detail_section_about_1",
         "instruments_hygrometer_detail_about", "instruments_hygrometer_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsUvView{l, "", "", "5", "uv"});
         },
         "components_uv", "5 uv", "instruments_uv_meter_detail_section_about_1",
         "instruments_uv_meter_detail_about", "instruments_uv_meter_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsSunriseView{l, "", "", "07:10", ""});
         },
         "components_sunrise", "07:10", "sensors_sunrise_detail_section_about_1",
         "sensors_sunrise_detail_about", "sensors_sunrise_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsSunsetView{l, "", "", "19:30", ""});
         },
         "components_sunset", "19:30", "sensors_sunset_detail_section_about_1", "sensors_sunset_detail_about",
         "sensors_sunset_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsWindView{l, "", "", "12", "km/h", "N"});
         },
         "components_wind", "12 km/h", "instruments_anemometer_detail_section_about_1",
         "instruments_anemometer_detail_about", "instruments_anemometer_detail_about_text"},
        {[](bool l) {
             return view::View(SensorsRainView{l, "", "", "2.5", "mm"});
         },
         "components_rain", "2.5 mm", "instruments_pluviometer_detail_section_about_1",
         "instruments_pluviometer_detail_about", "instruments_pluviometer_detail_about_text"},
    };
}

}  // namespace

TEST_F(SensorTilesTest, TheLinesFollowTheStoredUnits) {
    instruments_testing::storeUnits({{1, 2}, {2, 6}, {5, 13}, {6, 15}});
    auto temperature = mount(SensorsTemperatureView{true, "", "", "21", "19"});
    EXPECT_EQ(*temperature->state<SensorsTemperatureView>().currentText, "70°F");
    EXPECT_EQ(*temperature->state<SensorsTemperatureView>().perceivedText,
              view::localizedText("weather_components_instruments_temperature_perceived") + " 66°F");
    EXPECT_TRUE(mount(SensorsPressureView{true, "", "", "1013.25"})->findText("760.0 mmHg"));
    EXPECT_TRUE(mount(SensorsRainView{true, "", "", "25.4", "mm"})->findText("1.00 in"));
    auto sunrise = mount(SensorsSunriseView{true, "", "", "07:10", ""});
    EXPECT_TRUE(*sunrise->state<SensorsSunriseView>().is12h);
    EXPECT_TRUE(sunrise->findText("07:10 AM"));
    EXPECT_TRUE(mount(SensorsSunsetView{true, "", "", "19:30", ""})->findText("07:30 PM"));
    auto wind = mount(SensorsWindView{true, "", "", "12", "km/h", "NNE"});
    EXPECT_TRUE(wind->findText("12 km/h"));
    EXPECT_TRUE(wind->findText("NNE"));
    // Humidity is shown as given, even a text that is a key.
    EXPECT_TRUE(mount(SensorsHumidityView{true, "", "", "components_uv"})->findText("components_uv"));
}

TEST_F(SensorTilesTest, AClockChangedElsewhereShowsWhenTheTileComesBack) {
    auto scene = mount(SensorsSunsetView{true, "", "", "19:30", ""});
    EXPECT_TRUE(scene->findText("19:30"));
    scene->tap(scene->findText("19:30"));
    scene->runAnimations();
    storeUnit(5, 13);
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    EXPECT_TRUE(scene->findText("07:30 PM")) << scene->dump();
    // A time that does not read stays as it is.
    EXPECT_TRUE(mount(SensorsSunriseView{true, "", "", "-1", ""})->findText("-1"));
}

TEST_F(SensorTilesTest, WhileLoadingOnlyTheHeaderIsLegible) {
    for (const Sensor& s : sensors()) {
        SCOPED_TRACE(s.nameKey);
        auto scene = mount(s.tile(false));
        const auto* title = scene->findText(name(s.nameKey));
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->environment().redactedPlaceholder);
        const auto* value = scene->findText(s.value);
        ASSERT_TRUE(value) << scene->dump();
        EXPECT_TRUE(value->environment().redactedPlaceholder);
        auto loaded = mount(s.tile(true));
        EXPECT_FALSE(loaded->findText(s.value)->environment().redactedPlaceholder);
    }
    auto scene = mount(SensorsWindView{false, "", "", "12", "km/h", "N"});
    scene->writePNG(instruments_testing::snapshotPath("sensor-tile-loading.png"));
}

TEST_F(SensorTilesTest, TextSizesFollowTheAppsStepOrTheSystemsUpToItsLargestStandardSize) {
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = false;
        settings.fontSliderValue = 5;
    }
    auto stepped = mount(SensorsWindView{true, "", "", "12", "km/h", "N"});
    stepped->setEnvironment(
        [](view::EnvironmentValues& e) { e.dynamicTypeSize = view::DynamicTypeSize::xSmall; });
    stepped->runUntilIdle();
    // The size of a line's font, before a line short of room in the small frame shrinks it.
    auto size = [](const Scene& scene, const std::string& text) {
        const auto* node = scene.findText(text);
        if (!node) return -1.0;
        const auto layout = view::textLayoutOf(*node);
        return std::round(layout->fontSize / layout->scale * 100) / 100;
    };
    EXPECT_EQ(size(*stepped, "12 km/h"), fontPointSize(view::TextStyle::title3, 5));
    EXPECT_EQ(size(*stepped, "N"), fontPointSize(view::TextStyle::footnote, 5));
    EXPECT_EQ(size(*stepped, name("components_wind")), fontPointSize(view::TextStyle::footnote, 5));
    EXPECT_TRUE(stepped->findText("12 km/h")->environment().resolvedFont().weight == view::FontWeight::bold);
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = true;
    }
    // The tile reads the setting again when it comes on screen.
    auto large = mount(SensorsWindView{true, "", "", "12", "km/h", "N"});
    large->setEnvironment(
        [](view::EnvironmentValues& e) { e.dynamicTypeSize = view::DynamicTypeSize::accessibility5; });
    large->runUntilIdle();
    EXPECT_EQ(size(*large, "12 km/h"),
              view::Font::pointSize(view::TextStyle::title3, view::DynamicTypeSize::xxxLarge));
    EXPECT_EQ(size(*large, "N"),
              view::Font::pointSize(view::TextStyle::footnote, view::DynamicTypeSize::xxxLarge));
    large->writePNG(instruments_testing::snapshotPath("sensor-tile-largest-text.png"));
}

TEST_F(SensorTilesTest, EachTileOpensItsAboutPageWhoseRowOpensTheInformationPage) {
    for (const Sensor& s : sensors()) {
        SCOPED_TRACE(s.nameKey);
        auto scene = mount(s.tile(true));
        scene->tap(scene->findText(s.value));
        scene->runAnimations();
        ASSERT_TRUE(scene->findIdentifier("about_row")) << scene->dump();
        // The bar's title is the sensor's name.
        EXPECT_TRUE(scene->findText(name(s.nameKey)));
        EXPECT_TRUE(scene->findText(view::localizedText(s.rowKey)));
        scene->tap(scene->findIdentifier("about_row"));
        scene->runAnimations();
        const auto texts = scene->texts(scene->find("Form"));
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], view::localizedText(s.titleKey));
        EXPECT_EQ(texts[2], view::localizedText(s.textKey));
        // Then the bar: back to the about page, titled by the row.
        EXPECT_EQ(texts.back(), view::localizedText(s.rowKey));
    }
}
