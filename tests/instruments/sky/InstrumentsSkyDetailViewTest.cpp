// The sky page: the temperatures in the user's unit, the day flag by the minute, the icons of
// every other hour, the y domain over the unit's floor, the callout beside the rule, and a day
// change that brings the whole day.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsSkyDetailView;

ForecastSkyData record(std::optional<std::int64_t> value) {
    ForecastSkyData r;
    r.value = value;
    return r;
}

class InstrumentsSkyDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h: (h - 5 + d) °C, sunny on days 0 to 4 and rainy after.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) {
            hour.temperature = h - 5 + d + 0.6;
            hour.weather_code = d < 5 ? 113 : 296;
        });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, std::int64_t skin = 0) {
        Page page;
        page.isWeatherLoaded = true, page.id = 41, page.id_location = 7, page.id_skin = skin;
        page.forecast_days = std::move(forecast);
        page.is_day = "1", page.sunrise = "06:12", page.sunset = "18:47";
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(page)).environmentObject(settings), view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(InstrumentsSkyDetailViewTest, TemperaturesAreCutTowardZeroInEachUnit) {
    struct Case {
        double celsius;
        std::int64_t c, f, k;
    };
    for (const Case& t : {Case{21.9, 21, 71, 295}, Case{-3.7, -3, 25, 269}, Case{-0.4, 0, 31, 272},
                          Case{20.4, 20, 68, 293}}) {
        SCOPED_TRACE(t.celsius);
        EXPECT_EQ(Page::converted(t.celsius, UnitOption::celsius), t.c);
        EXPECT_EQ(Page::converted(t.celsius, UnitOption::fahrenheit), t.f);
        EXPECT_EQ(Page::converted(t.celsius, UnitOption::kelvin), t.k);
    }
    using units_testing::unitRow;
    EXPECT_EQ(Page::unitOf({unitRow(0, 0, 2)}, UnitOption::kelvin), UnitOption::celsius)
        << "no stored choice";
    EXPECT_EQ(Page::unitOf({unitRow(10, 1, 2)}, UnitOption::celsius), UnitOption::fahrenheit);
    EXPECT_EQ(Page::unitOf({unitRow(10, 1, 3)}, UnitOption::celsius), UnitOption::kelvin);
    EXPECT_EQ(Page::unitOf({unitRow(10, 1, 7)}, UnitOption::fahrenheit), UnitOption::fahrenheit);
}

TEST_F(InstrumentsSkyDetailViewTest, AnHourIsDayStrictlyBetweenSunriseAndSunset) {
    struct Case {
        const char *sunrise, *sunset;
        int first, last;  // the day hours; first > last: none
    };
    for (const Case& c :
         {Case{"06:12", "20:41", 7, 20}, Case{"06:00", "19:00", 7, 18}, Case{"00:00", "23:30", 1, 23},
          Case{"20:00", "01:00", 1, 0}, Case{"-1", "18:00", 1, 0}}) {
        SCOPED_TRACE(std::string(c.sunrise) + "-" + c.sunset);
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(Page::isDayHour(h, c.sunrise, c.sunset), h >= c.first && h <= c.last) << h;
    }
}

TEST_F(InstrumentsSkyDetailViewTest, EveryOtherHourShowsItsIconAndAMissingHourShowsNone) {
    auto forecast = days();
    forecast[0].hourly->resize(20);
    (*forecast[0].hourly)[3].temperature.reset();
    const auto hours = Page::dayHours(forecast, 0, "06:12", "18:47", UnitOption::celsius);
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[6].icon, "1000_night");
    EXPECT_EQ(hours[6].show_icon, "1000_night");
    EXPECT_EQ(hours[7].icon, "1000_day");
    EXPECT_EQ(hours[7].show_icon, "0000");
    EXPECT_EQ(hours[8].show_icon, "1000_day");
    EXPECT_EQ(hours[8].condition, view::localizedText("condition_code_1000_day"));
    EXPECT_EQ(hours[2].value, -2);
    EXPECT_EQ(hours[3].value, std::nullopt);
    EXPECT_EQ(hours[21].value, std::nullopt) << "past the day's hours";
    EXPECT_EQ(hours[21].icon, "0000");
    EXPECT_EQ(hours[21].condition, "");
    for (const auto& h : Page::dayHours(forecast, 12, "06:12", "18:47", UnitOption::celsius)) {
        EXPECT_FALSE(h.value);
        EXPECT_EQ(h.show_icon, "0000");
    }
}

TEST_F(InstrumentsSkyDetailViewTest, TheDomainRisesTwoPastTheDayAndStopsAtTheUnitsFloor) {
    auto records = [](std::vector<std::optional<std::int64_t>> values) {
        std::vector<ForecastSkyData> out;
        for (auto v : values) out.push_back(record(v));
        return out;
    };
    using Domain = std::pair<double, double>;
    EXPECT_EQ(Page::domain(records({3, 12, 7}), UnitOption::celsius), (Domain{0, 14}));
    EXPECT_EQ(Page::domain(records({-4, 6}), UnitOption::celsius), (Domain{-6, 8}));
    EXPECT_EQ(Page::domain(records({0, 5}), UnitOption::celsius), (Domain{0, 7}));
    EXPECT_EQ(Page::domain(records({32, 40}), UnitOption::fahrenheit), (Domain{32, 42}));
    EXPECT_EQ(Page::domain(records({31, 40}), UnitOption::fahrenheit), (Domain{29, 42}));
    EXPECT_EQ(Page::domain(records({273, 280}), UnitOption::kelvin), (Domain{273, 282}));
    EXPECT_EQ(Page::domain(records({272, 280}), UnitOption::kelvin), (Domain{270, 282}));
    EXPECT_EQ(Page::domain(records({std::nullopt, 5}), UnitOption::celsius), (Domain{0, 7}))
        << "an hour without a value counts not";
    EXPECT_EQ(Page::domain({}, UnitOption::celsius), (Domain{0, 2}));
    EXPECT_EQ(Page::domain({}, UnitOption::kelvin), (Domain{-2, 2}));
}

TEST_F(InstrumentsSkyDetailViewTest, TheIconsRiseAtTheirTemperaturesAndTheCalloutStaysBesideTheRule) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    ASSERT_EQ(state.forecastSkyData->size(), 24u);
    EXPECT_EQ(state.forecastSkyData->at(12).value, 7);
    const std::string max = view::localizedText("instruments_sky_detail_section_forecast_max");
    const std::string min = view::localizedText("instruments_sky_detail_section_forecast_min");
    EXPECT_TRUE(scene->findText(max + " 18°C, " + min + " -4°C"));
    const auto* layout = platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_DOUBLE_EQ(layout->y.domainLower, -6);
    EXPECT_DOUBLE_EQ(layout->y.domainUpper, 20);
    EXPECT_TRUE(scene->findText("5°C")) << "the current-hour label at the place's 10:20";
    scene->writePNG(instruments_testing::snapshotPath("sky-page.png"));

    struct Case {
        int hour;
        int side;  // 1: to the right of the rule, -1: to its left, 0: centred over it
    };
    for (const Case& c :
         {Case{0, 1}, Case{4, 1}, Case{5, 0}, Case{13, 0}, Case{18, 0}, Case{19, -1}, Case{23, -1}}) {
        SCOPED_TRACE(c.hour);
        state.currentActiveItem = state.forecastSkyData->at(std::size_t(c.hour));
        state.plotWidth = layout->plotFrame.width();
        scene->runUntilIdle();
        const auto* chart = platform::chart::layoutOf(*scene->find("Chart"));
        const platform::chart::LaidOutMark* dashed = nullptr;
        for (const auto* rule : chart->ofKind(platform::chart::MarkKind::rule))
            if (rule->mark->strokeStyle()) dashed = rule;
        ASSERT_TRUE(dashed);
        const auto box = dashed->annotationFrames.at(0);
        if (c.side > 0) {
            EXPECT_GE(box.minX(), dashed->position.x - 1e-6);
        }
        if (c.side < 0) {
            EXPECT_LE(box.maxX(), dashed->position.x + 1e-6);
        }
        if (c.side == 0) {
            EXPECT_NEAR(box.midX(), dashed->position.x, 1);
        }
    }
    EXPECT_TRUE(scene->findText(view::localizedText("condition_code_1000_night")));
    scene->writePNG(instruments_testing::snapshotPath("sky-page-callout.png"));
    state.currentActiveItem = std::nullopt;
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("sky-page-dark.png"));
}

TEST_F(InstrumentsSkyDetailViewTest, AnotherDayBringsItsTemperaturesIconsAndConditionsTogether) {
    storeUnit(1, 2);
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, UnitOption::fahrenheit);
    EXPECT_EQ(state.forecastSkyData->at(10).value, 42);  // 5.6 °C
    const auto hour10 = state.forecastSkyData->at(10).hour;
    instruments_testing::tapChip(*scene, 6);
    scene->runAnimations();
    EXPECT_FALSE(*state.todayForecastActive);
    EXPECT_EQ(state.forecastSkyData->at(10).value, 52);  // 11.6 °C
    EXPECT_EQ(state.forecastSkyData->at(10).icon, "1183_day");
    EXPECT_EQ(state.forecastSkyData->at(10).hour, hour10) << "the same hours";
    EXPECT_TRUE(state.forecastSkyData->at(10).animate);

    // Back from the information page: rebuilt for the chosen day.
    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_sky_detail_about_text")));
    scene->writePNG(instruments_testing::snapshotPath("sky-information.png"));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    EXPECT_EQ(*state.selectedDay, 6);
    EXPECT_EQ(state.forecastSkyData->at(10).icon, "1183_day");
    EXPECT_EQ(state.forecastSkyData->at(10).value, 52);
}

TEST_F(InstrumentsSkyDetailViewTest, AnEditionSkinShowsOnlyTheAboutSection) {
    auto scene = mount(days(), 5);
    EXPECT_FALSE(scene->findText(view::localizedText("instruments_sky_detail_section_forecast")));
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_sky_detail_section_about")));
    EXPECT_FALSE(scene->find("Chart"));
}
