// The thermometer page: its points and their values per unit, the chart's domain and colours,
// the range line, the day chips, the drag and the return from the information page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/thermometer/ThermometerUnit.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitCategory.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

constexpr std::int64_t C = UnitOption::celsius, F = UnitOption::fahrenheit, K = UnitOption::kelvin;

using Page = InstrumentsThermometerDetailView;

ForecastThermometerData point(std::int64_t value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

std::string rangeText(const char* max, const char* min) {
    return view::localizedText("instruments_thermometer_detail_section_forecast_max") + " " + max + ", " +
           view::localizedText("instruments_thermometer_detail_section_forecast_min") + " " + min;
}

class InstrumentsThermometerDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h is 10 + 10 d + h / 4 °C, so day 3 at 14:00 is 43.5 °C.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.temperature = 10 + 10.0 * d + h / 4.0; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, double offset = 0,
                                 std::int64_t skin = 0) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(Page{true, 1, 2, skin, std::move(forecast), offset})),
            view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    static const platform::chart::ChartLayout& chart(const Scene& scene) {
        return *platform::chart::layoutOf(*scene.find("Chart"));
    }
    // The points drawn with a symbol (hours without a value keep only the time axis).
    static std::size_t shownPoints(const Scene& scene) {
        std::size_t n = 0;
        for (const auto* m : chart(scene).ofKind(platform::chart::MarkKind::point))
            if (m->mark->symbolArea() > 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(InstrumentsThermometerDetailViewTest, PointValuesAreCutTowardZeroInTheChosenUnit) {
    struct Case {
        std::int64_t unit;
        double celsius;
        std::int64_t value;
    };
    for (const Case c :
         {Case{C, -3.7, -3}, Case{C, 12.9, 12}, Case{C, -0.5, 0}, Case{F, 0, 32}, Case{F, 3.9, 39},
          Case{F, 4.0, 39}, Case{F, 4.5, 40}, Case{F, -0.5, 31}, Case{F, -20, -4}, Case{K, 0, 273},
          Case{K, 4.0, 277}, Case{K, 4.9, 278}, Case{K, 20.7, 293}})
        EXPECT_EQ(thermometer_unit::pointValue(c.celsius, c.unit), c.value) << c.unit << " " << c.celsius;
}

TEST_F(InstrumentsThermometerDetailViewTest, TheDomainStartsAtTheUnitsFloorUnlessAValueLiesBelowIt) {
    struct Case {
        std::int64_t unit;
        std::vector<std::int64_t> values;
        double lower, upper;
    };
    for (const Case& c : {Case{C, {-3, 8}, -5, 10}, Case{C, {5, 20}, 0, 22}, Case{F, {32, 50}, 32, 52},
                          Case{F, {31, 40}, 29, 42}, Case{K, {273, 280}, 273, 282},
                          Case{K, {272, 280}, 270, 282}, Case{C, {}, 0, 2}, Case{F, {}, 32, 34}}) {
        std::vector<ForecastThermometerData> points;
        for (auto v : c.values) points.push_back(point(v));
        points.push_back({platform::core::UUID(), {}, std::nullopt, true});  // no value: not counted
        EXPECT_EQ(Page::yDomain(points, c.unit), (std::pair<double, double>{c.lower, c.upper})) << c.unit;
    }
}

TEST_F(InstrumentsThermometerDetailViewTest, PointsAreBlueUpToTheUnitsBound) {
    for (auto [unit, blue] : {std::pair{C, 4}, std::pair{F, 39}, std::pair{K, 277}}) {
        EXPECT_EQ(Page::temperaturePointColor(blue, unit), view::Color::blue());
        EXPECT_EQ(Page::temperaturePointColor(blue + 1, unit), view::Color::red());
    }
    EXPECT_EQ(Page::temperaturePointColor(300, UnitOption::miles), view::Color::blue())
        << "no temperature unit";
}

TEST_F(InstrumentsThermometerDetailViewTest, TheRangeLineGivesTheDaysExtremesOrADashAndABlankWhileDragging) {
    std::vector<ForecastThermometerData> points{point(13), point(24), point(17)};
    EXPECT_EQ(Page::temperatureRangeText(points, C, false), rangeText("24°C", "13°C"));
    EXPECT_EQ(Page::temperatureRangeText(points, F, false), rangeText("24°F", "13°F"));
    EXPECT_EQ(Page::temperatureRangeText(points, K, false), rangeText("24K", "13K"));
    EXPECT_EQ(Page::temperatureRangeText(points, C, true), " ");
    EXPECT_EQ(Page::temperatureRangeText({}, C, false), rangeText("-°C", "-°C"));
}

TEST_F(InstrumentsThermometerDetailViewTest, ShowsTheFirstDayInTheStoredUnitAndRisesIntoIt) {
    storeUnit(1, 2);  // Fahrenheit
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, UnitOption::fahrenheit);
    ASSERT_EQ(state.forecastThermometerData->size(), 24u);
    EXPECT_EQ(state.forecastThermometerData->at(0).value, 50);   // 10 °C
    EXPECT_EQ(state.forecastThermometerData->at(23).value, 60);  // 15.75 °C -> 60.35 °F
    for (const auto& p : *state.forecastThermometerData) EXPECT_TRUE(p.animate);
    EXPECT_TRUE(scene->findText(rangeText("60°F", "50°F")));
    EXPECT_EQ(shownPoints(*scene), 24u);
    EXPECT_TRUE(*state.todayForecastActive);
    scene->writePNG(instruments_testing::snapshotPath("thermometer-page.png"));
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("thermometer-page-dark.png"));
}

TEST_F(InstrumentsThermometerDetailViewTest, AChipShowsItsDaysTemperatures) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    scene->tap(scene->findIdentifier("day_chip_3"));
    scene->runAnimations();
    EXPECT_EQ(state.forecastThermometerData->at(14).value, 43);
    scene->tap(scene->findIdentifier("day_chip_0"));
    scene->runAnimations();
    EXPECT_EQ(state.forecastThermometerData->at(14).value, 13);
}

TEST_F(InstrumentsThermometerDetailViewTest, TheCurrentHourRuleStandsAtThePlacesTime) {
    // GMT 10:20 on the device, a place 5.5 hours ahead: the rule at 15:50 with point 15's value.
    auto scene = mount(days(), 5.5);
    const auto rules = chart(*scene).ofKind(platform::chart::MarkKind::rule);
    ASSERT_EQ(rules.size(), 1u);
    const double at = platform::core::Date{instruments_testing::kNow}.timeIntervalSince1970 + 5.5 * 3600;
    EXPECT_DOUBLE_EQ(rules[0]->x.start, at);
    EXPECT_TRUE(scene->findText("13°C"));  // 10 + 15 / 4 = 13.75, cut
}

TEST_F(InstrumentsThermometerDetailViewTest, ADragSelectsAnHourWithItsBoxBesideOrAboveTheRule) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    const auto& plot = chart(*scene).plotFrame;
    const double band = plot.width() / 24;
    struct Case {
        int hour;
        const char* time;
        const char* value;
        int side;  // -1 the box to the left of the rule, 0 above it, 1 to the right
    };
    for (const Case c :
         {Case{1, "01:00", "10°C", 1}, Case{12, "12:00", "13°C", 0}, Case{22, "22:00", "15°C", -1}}) {
        SCOPED_TRACE(c.time);
        auto& pointer = scene->pointer();
        const view::Point at{plot.minX() + (c.hour + 0.5) * band, plot.midY()};
        pointer.down({at.x - band, at.y});
        pointer.move(at);
        scene->runUntilIdle();
        EXPECT_TRUE(*state.chartDragActive);
        EXPECT_TRUE(scene->findText(" ")) << "the range line is blank";
        ASSERT_TRUE(scene->findText(c.time)) << scene->dump();
        EXPECT_TRUE(scene->findText(c.value));
        const auto rules = chart(*scene).ofKind(platform::chart::MarkKind::rule);
        ASSERT_EQ(rules.size(), 1u) << "the current-hour rule hides";
        const double rule = rules[0]->position.x;
        EXPECT_NEAR(rule, at.x, 1e-6);
        const auto box = rules[0]->annotationFrames.at(0);
        if (c.side > 0) {
            EXPECT_GE(box.minX(), rule - 1e-6);
        }
        if (c.side < 0) {
            EXPECT_LE(box.maxX(), rule + 1e-6);
        }
        if (c.side == 0) {
            EXPECT_NEAR(box.midX(), rule, 1e-6);
        }
        pointer.up(at);
        scene->runUntilIdle();
        EXPECT_FALSE(*state.chartDragActive);
        EXPECT_TRUE(*state.todayForecastActive);
    }
}

TEST_F(InstrumentsThermometerDetailViewTest, TheChosenDayStaysOnTheWayBackFromTheInformationPage) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    scene->tap(scene->findIdentifier("day_chip_4"));
    scene->runAnimations();
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_thermometer_detail_about_text")));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    auto& back = scene->state<Page>();
    EXPECT_EQ(&back, &state);
    EXPECT_EQ(*back.selectedDay, 4);
    EXPECT_FALSE(*back.todayForecastActive);
    EXPECT_EQ(back.forecastThermometerData->at(0).value, 50);
    for (const auto& p : *back.forecastThermometerData) EXPECT_TRUE(p.animate);
}

TEST_F(InstrumentsThermometerDetailViewTest, MissingHoursAndDaysAreNoPoints) {
    auto forecast = days();
    forecast.resize(7);
    forecast[0].hourly->resize(12);
    (*forecast[0].hourly)[3].temperature.reset();
    auto scene = mount(forecast);
    auto& state = scene->state<Page>();
    ASSERT_EQ(state.forecastThermometerData->size(), 24u);
    EXPECT_EQ(state.forecastThermometerData->at(3).value, std::nullopt);
    EXPECT_EQ(state.forecastThermometerData->at(12).value, std::nullopt);
    EXPECT_EQ(shownPoints(*scene), 11u);

    instruments_testing::tapChip(*scene, 8);  // beyond the forecast
    scene->runAnimations();
    EXPECT_EQ(*state.selectedDay, 8);
    EXPECT_EQ(shownPoints(*scene), 0u);
    EXPECT_TRUE(scene->findText(rangeText("-°C", "-°C")));
}

TEST_F(InstrumentsThermometerDetailViewTest, AnotherDrawingShowsOnlyTheAboutSection) {
    auto scene = mount(days(), 0, 1);
    EXPECT_FALSE(scene->find("Chart"));
    EXPECT_FALSE(scene->findIdentifier("day_chip_0"));
    EXPECT_TRUE(scene->findIdentifier("about_row"));
}
