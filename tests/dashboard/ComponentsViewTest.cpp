#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dashboard/ComponentsView.h"
#include "instruments/compass/InstrumentsCompassView.h"
#include "instruments/moon/InstrumentsMoonView.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "support/ComponentInputs.h"

namespace view = platform::view;
using testing_support::inputsOf;

namespace {

// A card of kind `kind` and skin `skin` with distinct heights per class and some values.
ComponentsView card(std::int64_t kind, std::int64_t skin = 0) {
    ComponentsView c;
    c.id = 7;
    c.id_location = 3;
    c.location_current = 1;
    c.id_components = kind;
    c.id_skin = skin;
    c.temperature = "21";
    c.feelslike = "19";
    c.humidity = "65";
    c.wind_speed = "12";
    c.wind_dir = "NNE";
    c.precip = "0.4";
    c.uv_index = "5";
    c.sunrise = "05:31";
    c.sunset = "21:12";
    c.utc_offset = "2.0";
    c.current_observations_height = 340;
    c.forecast_hourly_height = 190;
    c.forecast_daily_height = 220;
    c.instruments_height = 320;
    c.sensors_height = 180;
    c.isWeatherLoaded = true;
    return c;
}

const std::vector<const char*> kCardViews = {"SensorsTemperatureView",
                                             "InstrumentsBarometerView",
                                             "SensorsPressureView",
                                             "SensorsHumidityView",
                                             "InstrumentsHygrometerView",
                                             "InstrumentsHygrometerOdrinView",
                                             "InstrumentsSkyView",
                                             "SensorsUvView",
                                             "SensorsSunriseView",
                                             "SensorsSunsetView",
                                             "InstrumentsThermometerView",
                                             "InstrumentsUvMeterView",
                                             "InstrumentsUvMeterTessorView",
                                             "InstrumentsSunView",
                                             "InstrumentsSunSabrelView",
                                             "InstrumentsMoonView",
                                             "SensorsWindView",
                                             "SensorsRainView",
                                             "InstrumentsAnemometerView",
                                             "InstrumentsAnemometerBrisalView",
                                             "CurrentObservationsSimpleView",
                                             "CurrentObservationsComplexView",
                                             "ForecastHourlyView",
                                             "ForecastDailyView",
                                             "InstrumentsPluviometerView",
                                             "InstrumentsPluviometerQuentaView",
                                             "ClockView",
                                             "InstrumentsTwilightView",
                                             "MapsCurrentView",
                                             "InstrumentsVisibilityView",
                                             "InstrumentsPhotographyView",
                                             "InstrumentsAirQualityView",
                                             "InstrumentsCompassView"};

// The card views a card's subtree shows, joined by commas.
std::string shownView(const ComponentsView& c) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(c, {200, 800});
    scene.runUntilIdle();
    std::string shown;
    for (const char* type : kCardViews)
        if (!scene.findAll(type).empty()) shown += (shown.empty() ? "" : ",") + std::string(type);
    return shown;
}

// The node of the card view a scene shows.
const view::Node* cardNode(const view::testing::Scene& scene) {
    for (const char* type : kCardViews)
        if (const auto* node = scene.find(type)) return node;
    return nullptr;
}

}  // namespace

// Skins 0 to 5 for every kind id: the view shown ("" for none).
TEST(ComponentsViewTest, EachKindShowsItsViewInTheDrawingItsSkinChooses) {
    struct Row {
        std::int64_t kind;
        std::vector<std::string> bySkin;  // skins 0..5
    };
    auto any = [](const std::string& v) { return std::vector<std::string>(6, v); };
    auto only0 = [](const std::string& v) { return std::vector<std::string>{v, "", "", "", "", ""}; };
    auto edition = [](const std::string& v, int skin, const std::string& e) {
        std::vector<std::string> out(6, "");
        out[0] = v;
        out[static_cast<std::size_t>(skin)] = e;
        return out;
    };
    const std::vector<Row> table = {
        {0, any("")},
        {1, any("SensorsTemperatureView")},
        {2, only0("InstrumentsBarometerView")},
        {3, any("SensorsPressureView")},
        {4, any("SensorsHumidityView")},
        {5, edition("InstrumentsHygrometerView", 2, "InstrumentsHygrometerOdrinView")},
        {6, any("InstrumentsSkyView")},
        {7, any("SensorsUvView")},
        {8, any("SensorsSunriseView")},
        {9, any("SensorsSunsetView")},
        {10, only0("InstrumentsThermometerView")},
        {11, edition("InstrumentsUvMeterView", 3, "InstrumentsUvMeterTessorView")},
        {12, edition("InstrumentsSunView", 1, "InstrumentsSunSabrelView")},
        {13, any("InstrumentsMoonView")},
        {14, any("SensorsWindView")},
        {15, any("SensorsRainView")},
        {16, edition("InstrumentsAnemometerView", 4, "InstrumentsAnemometerBrisalView")},
        {17, only0("CurrentObservationsSimpleView")},
        {18, only0("CurrentObservationsComplexView")},
        {19, any("ForecastHourlyView")},
        {20, any("ForecastDailyView")},
        {21, edition("InstrumentsPluviometerView", 5, "InstrumentsPluviometerQuentaView")},
        {22, any("ClockView")},
        {23, any("InstrumentsTwilightView")},
        {24, any("MapsCurrentView")},
        {25, any("InstrumentsVisibilityView")},
        {26, any("InstrumentsPhotographyView")},
        {27, any("InstrumentsAirQualityView")},
        {28, any("")},
        {29, any("InstrumentsCompassView")},
        {30, any("")},
        {-1, any("")},
    };
    for (const auto& row : table)
        for (std::int64_t skin = 0; skin <= 5; ++skin) {
            const std::string& shown = row.bySkin[static_cast<std::size_t>(skin)];
            EXPECT_EQ(shownView(card(row.kind, skin)), shown) << "kind " << row.kind << " skin " << skin;
            // A card that shows nothing takes no room in its page's cell.
            if (shown.empty()) {
                EXPECT_EQ(card(row.kind, skin).frameHeight(), 0) << "kind " << row.kind << " skin " << skin;
            }
        }
}

TEST(ComponentsViewTest, EachKindTakesTheHeightOfItsClassAndTheColumnsWidth) {
    const std::map<std::int64_t, double> heights = {
        {1, 180},  {3, 180},  {4, 180},  {7, 180},  {8, 180},  {9, 180},  {14, 180},
        {15, 180}, {2, 320},  {5, 320},  {6, 320},  {10, 320}, {11, 320}, {12, 320},
        {13, 320}, {16, 320}, {21, 320}, {22, 320}, {23, 320}, {25, 320}, {26, 320},
        {27, 320}, {29, 320}, {17, 340}, {18, 340}, {24, 340}, {19, 190}, {20, 220}};
    for (auto [kind, height] : heights) {
        // The observation and forecast cards sit alone in a phone page's column (361 points);
        // every other card is measured in a half column.
        const double width = kind >= 17 && kind <= 20 ? 361 : 170;
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(card(kind), {width, 900});
        scene.runUntilIdle();
        const auto* shown = cardNode(scene);
        ASSERT_NE(shown, nullptr) << kind;
        EXPECT_DOUBLE_EQ(shown->frame().size.height, height) << kind;
        EXPECT_DOUBLE_EQ(shown->frame().size.width, width) << kind;
        EXPECT_DOUBLE_EQ(card(kind).frameHeight(), height) << "what the page's cell holds for kind " << kind;
    }
}

TEST(ComponentsViewTest, TheOffsetReachesTheCardsAsHoursAndThePhotographyCardAsText) {
    struct Case {
        std::string text;
        double hours;
    };
    for (const Case& c : std::vector<Case>{{"2", 2.0},
                                           {"-3.5", -3.5},
                                           {"5.75", 5.75},
                                           {"", 0},
                                           {"abc", 0},
                                           {"2 ", 0},
                                           {"nan", 0},
                                           {"inf", 0}}) {
        auto record = card(10);
        record.utc_offset = c.text;
        EXPECT_EQ(record.offsetNumber(), c.hours) << c.text;

        platform::core::ManualMainQueue::installNew();
        view::testing::Scene thermometer(record, {200, 400});
        thermometer.runUntilIdle();
        EXPECT_EQ(inputsOf<InstrumentsThermometerView>(thermometer).utc_offset, c.hours) << c.text;

        record.id_components = 26;
        view::testing::Scene photography(record, {200, 400});
        photography.runUntilIdle();
        EXPECT_EQ(inputsOf<InstrumentsPhotographyView>(photography).utc_offset, c.text);
    }
}

TEST(ComponentsViewTest, SensorTilesGetTheirFixedUnitsAndTheHumidityWithItsSign) {
    platform::core::ManualMainQueue::installNew();
    auto shown = [](ComponentsView record) {
        auto scene = std::make_unique<view::testing::Scene>(record, view::Size{200, 400});
        scene->runUntilIdle();
        return scene;
    };
    auto humidity = shown(card(4));
    EXPECT_EQ(inputsOf<SensorsHumidityView>(*humidity).current, "65%");
    auto dry = card(4);
    dry.humidity = "";
    EXPECT_EQ(inputsOf<SensorsHumidityView>(*shown(dry)).current, "%");

    auto wind = shown(card(14));
    EXPECT_EQ(inputsOf<SensorsWindView>(*wind).current, "12");
    EXPECT_EQ(inputsOf<SensorsWindView>(*wind).unit, "km/h");
    EXPECT_EQ(inputsOf<SensorsWindView>(*wind).direction, "NNE");
    EXPECT_EQ(inputsOf<SensorsRainView>(*shown(card(15))).unit, "mm");
    EXPECT_EQ(inputsOf<SensorsRainView>(*shown(card(15))).current, "0.4");
    EXPECT_EQ(inputsOf<SensorsUvView>(*shown(card(7))).unit, "uv");
    EXPECT_EQ(inputsOf<SensorsSunriseView>(*shown(card(8))).current, "05:31");
    EXPECT_EQ(inputsOf<SensorsSunriseView>(*shown(card(8))).unit, "");
    EXPECT_EQ(inputsOf<SensorsSunsetView>(*shown(card(9))).current, "21:12");

    auto compass = inputsOf<InstrumentsCompassView>(*shown(card(29)));
    EXPECT_EQ(compass.is_location_current, 1);
    EXPECT_EQ(compass.id, 7);
    EXPECT_EQ(compass.id_location, 3);
    auto thermometer = inputsOf<InstrumentsThermometerView>(*shown(card(10)));
    EXPECT_EQ(thermometer.current, "21");
    EXPECT_EQ(thermometer.perceived, "19");
    EXPECT_TRUE(thermometer.isWeatherLoaded);
    EXPECT_EQ(thermometer.image, "components_components.png");
}

TEST(ComponentsViewTest, AnAccessibilityTextSizeIsDrawnAtTheLargestStandardSizeInsideTheCard) {
    for (auto [outside, inside] : std::vector<std::pair<view::DynamicTypeSize, view::DynamicTypeSize>>{
             {view::DynamicTypeSize::accessibility3, view::DynamicTypeSize::xxxLarge},
             {view::DynamicTypeSize::large, view::DynamicTypeSize::large},
             {view::DynamicTypeSize::xSmall, view::DynamicTypeSize::xSmall}}) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(card(13), {200, 400});
        scene.setEnvironment([outside](view::EnvironmentValues& e) { e.dynamicTypeSize = outside; });
        scene.runUntilIdle();
        EXPECT_EQ(scene.find<InstrumentsMoonView>()->environment().dynamicTypeSize, inside);
    }
}

TEST(ComponentsViewTest, TheRecordKeepsWhatItIsGivenAndTheSampleIsTheTemperatureTile) {
    ComponentsView empty;
    EXPECT_EQ(empty.image_components, "components_components.png");
    EXPECT_TRUE(empty.forecast_days.empty());
    auto sample = ComponentsView::sample();
    EXPECT_EQ(sample.id_components, 1);
    EXPECT_EQ(sample.temperature, "20");
    EXPECT_EQ(sample.image_components, "components_temperature.png");
    EXPECT_FALSE(sample.isWeatherLoaded);
    ASSERT_EQ(sample.forecast_days.size(), 1u);
    const ForecastDay& day = sample.forecast_days.front();
    EXPECT_EQ(day.date, std::string());
    EXPECT_EQ(day.maxtemp, 0.0);
    ASSERT_TRUE(day.hourly && day.hourly->size() == 1);
    EXPECT_EQ(day.hourly->front().time, std::string());
    EXPECT_EQ(day.hourly->front().wind_dir, std::string());
    EXPECT_EQ(day.hourly->front().windgust, 0.0);
    EXPECT_EQ(shownView(sample), "SensorsTemperatureView");
}
