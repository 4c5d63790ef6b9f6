// The thermometer tile: its texts, scale labels, bulb, colour and column per unit and
// temperature, from the unit stored in a real database file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"
#include "storage/LocalTables.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class InstrumentsThermometerViewTest : public instruments_testing::InstrumentTest {
  protected:
    // The tile on screen, its reading done and its column risen.
    std::unique_ptr<Scene> mount(const std::string& current, const std::string& perceived,
                                 bool loaded = true) {
        auto scene = std::make_unique<Scene>(
            view::View(InstrumentsThermometerView{loaded,
                                                  1,
                                                  2,
                                                  0,
                                                  "components_components_thermometer.png",
                                                  "Thermometer",
                                                  current,
                                                  perceived,
                                                  {},
                                                  0})
                .frame(175, 320),
            view::Size{175, 320});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    static std::string feelsLike(const std::string& value) {
        return view::localizedText("weather_components_instruments_temperature_perceived") + " " + value;
    }
};

}  // namespace

TEST_F(InstrumentsThermometerViewTest, TextsAndScaleLabelsFollowTheUnitWhileTheColumnFollowsCelsius) {
    struct Case {
        std::int64_t option;  // 0: nothing stored
        const char* current;
        const char* perceived;
        const char* minLabel;
        const char* maxLabel;
    };
    for (const Case c : {Case{0, "10°C", "8°C", "0°C", "40°C"}, Case{1, "10°C", "8°C", "0°C", "40°C"},
                         Case{2, "50°F", "46°F", "32°F", "104°F"}, Case{3, "283K", "281K", "273K", "313K"}}) {
        SCOPED_TRACE(c.option);
        testing_support::TempHome home;
        DatabaseViewModel tables;
        if (c.option) storeUnit(1, c.option);
        auto scene = mount("10", "8");
        const auto& state = scene->state<InstrumentsThermometerView>();
        EXPECT_EQ(*state.currentText, c.current);
        EXPECT_EQ(*state.perceivedText, feelsLike(c.perceived));
        EXPECT_EQ(*state.minTemp, c.minLabel);
        EXPECT_EQ(*state.maxTemp, c.maxLabel);
        EXPECT_EQ(*state.thermometer_ball_color, "Thermometer_ball_red");
        EXPECT_FLOAT_EQ(*state.sliderHeight, 45);
    }
}

TEST_F(InstrumentsThermometerViewTest, TheColumnRisesWithTheTemperatureAndStopsAtTheScalesEnds) {
    struct Case {
        const char* current;
        bool cold;
        float height;
    };
    for (const Case c :
         {Case{"-15", true, 13}, Case{"-11", true, 13}, Case{"-10", true, 13}, Case{"-1", true, 23.8f},
          Case{"0", true, 33}, Case{"3", true, 36.6f}, Case{"3.9", true, 37.68f}, Case{"4", false, 37.8f},
          Case{"12.4", false, 47.88f}, Case{"20", false, 57}, Case{"40", false, 81}, Case{"45", false, 87},
          Case{"60", false, 87}}) {
        SCOPED_TRACE(c.current);
        auto scene = mount(c.current, "0");
        const auto& state = scene->state<InstrumentsThermometerView>();
        EXPECT_EQ(*state.thermometer_ball_color, c.cold ? "Thermometer_ball_blue" : "Thermometer_ball_red");
        EXPECT_EQ(*state.thermometerColor, c.cold ? view::Color::blue() : view::Color::red());
        EXPECT_NEAR(*state.sliderHeight, c.height, 1e-4);
    }
}

TEST_F(InstrumentsThermometerViewTest, WithoutAReadingTheNumberIsADashAndTheColumnRestsAtTheBottom) {
    for (const char* current : {"", "abc", "12,5"}) {
        SCOPED_TRACE(current);
        auto scene = mount(current, "x");
        const auto& state = scene->state<InstrumentsThermometerView>();
        EXPECT_EQ(*state.currentText, "-°C");
        EXPECT_EQ(*state.perceivedText, feelsLike("-°C"));
        EXPECT_FLOAT_EQ(*state.sliderHeight, 13);
        EXPECT_EQ(*state.thermometer_ball_color, "Thermometer_ball_blue");
    }
    // A real -1 °C is a reading.
    auto scene = mount("-1", "-1");
    EXPECT_EQ(*scene->state<InstrumentsThermometerView>().currentText, "-1°C");
}

TEST_F(InstrumentsThermometerViewTest, AnUnknownUnitBlanksTheTextsButNotTheColumn) {
    units_testing::storeUnitRows({units_testing::unitRow(7, 1, 5)});
    auto scene = mount("20", "18");
    const auto& state = scene->state<InstrumentsThermometerView>();
    EXPECT_EQ(*state.currentText, "");
    EXPECT_EQ(*state.perceivedText, "");
    EXPECT_EQ(*state.minTemp, "");
    EXPECT_FLOAT_EQ(*state.sliderHeight, 57);
}

TEST_F(InstrumentsThermometerViewTest, TheColumnRisesOverOneSecondAndShowsOnlyOnceLoaded) {
    auto scene = std::make_unique<Scene>(
        view::View(InstrumentsThermometerView{true, 1, 2, 0, "", "", "20", "18", {}, 0}).frame(175, 320),
        view::Size{175, 320});
    scene->runUntilIdle();
    scene->advance(0.5);
    const auto* column = scene->findWhere([](const view::Node& n) {
        return n.element().typeName() == "Rectangle" &&
               n.frame().width() == InstrumentsThermometerView::kColumnWidth && n.frame().height() > 33 &&
               n.frame().height() < 57;
    });
    EXPECT_TRUE(column) << scene->dump();
    scene->runAnimations();
    scene->writePNG(instruments_testing::snapshotPath("thermometer-tile.png"));

    // Loaded: the red column stands in the middle of the drawing.
    const auto middle = scene->frameOf(scene->find("Overlay")).center();
    const auto red = instruments_testing::pixelAt(*scene, {middle.x, middle.y + 20});
    EXPECT_GT(red.red, 200u);
    EXPECT_LT(red.green, 100u);

    auto loading = mount("20", "18", false);
    EXPECT_TRUE(loading->findText(view::localizedText("components_thermometer")));
    // Loading: no column there, the header's white title still drawn.
    const auto placeholder = instruments_testing::pixelAt(*loading, {middle.x, middle.y + 20});
    EXPECT_FALSE(placeholder.red > 200 && placeholder.green < 100);
    const auto title = loading->frameOf(loading->findText(view::localizedText("components_thermometer")));
    unsigned brightest = 0;
    for (double x = title.minX(); x < title.maxX(); x += 1)
        brightest = std::max(brightest, instruments_testing::pixelAt(*loading, {x, title.midY()}).green);
    EXPECT_GT(brightest, 200u);
    EXPECT_FALSE(loading->findWhere([](const view::Node& n) {
        return n.element().typeName() == "Rectangle" &&
               n.frame().width() == InstrumentsThermometerView::kColumnWidth;
    }));
    loading->writePNG(instruments_testing::snapshotPath("thermometer-tile-loading.png"));
}

TEST_F(InstrumentsThermometerViewTest, TheCardKeptWhileTheWeatherComesShowsTheNewReading) {
    // The dashboard first draws its cards from placeholders, then, in place, with the weather.
    auto scene = mount("0", "0", false);
    EXPECT_TRUE(scene->findText("0°C")->environment().redactedPlaceholder);
    scene->graph().setRoot(
        view::View(InstrumentsThermometerView{true, 1, 2, 0, "", "", "20", "18", {}, 0}).frame(175, 320));
    scene->runUntilIdle();
    scene->runAnimations();
    const auto& state = scene->state<InstrumentsThermometerView>();
    EXPECT_EQ(*state.currentText, "20°C");
    EXPECT_EQ(*state.thermometer_ball_color, "Thermometer_ball_red");
    EXPECT_FLOAT_EQ(*state.sliderHeight, 57);
    EXPECT_FALSE(scene->findText("20°C")->environment().redactedPlaceholder);
}

TEST_F(InstrumentsThermometerViewTest, ANewReadingUsesTheUnitsReadLastUntilAChoiceIsStored) {
    instruments_testing::storeUnits({{1, 2}});
    auto scene = mount("20", "18");
    EXPECT_EQ(*scene->state<InstrumentsThermometerView>().currentText, "68°F");
    auto reading = [&](const std::string& celsius) {
        scene->graph().setRoot(
            view::View(InstrumentsThermometerView{true, 1, 2, 0, "", "", celsius, celsius, {}, 0})
                .frame(175, 320));
        scene->runUntilIdle();
        return *scene->state<InstrumentsThermometerView>().currentText;
    };
    // The table emptied behind the app's back: a new reading reads nothing, it keeps Fahrenheit.
    {
        auto db = LocalDatabase::open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->run(tables::user_units_view::table.deleteRows()));
    }
    {
        platform::core::Console::Capture console;
        EXPECT_EQ(reading("25"), "77°F");
        EXPECT_TRUE(console.lines().empty());
    }
    // A choice stored by the app shows at the next reading.
    instruments_testing::storeUnits({{1, 3}});
    EXPECT_EQ(reading("30"), "303K");
    instruments_testing::storeUnits({{1, 1}});
    EXPECT_EQ(reading("31"), "31°C");
}
