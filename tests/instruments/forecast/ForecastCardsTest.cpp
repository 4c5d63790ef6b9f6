// The daily card, the ten-day page and the hourly strip as views: what they show before and
// after their computation, the unit they take from the local table, the placeholder look, the
// link to the ten-day page, and `show`, which never goes back to 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/forecast/ForecastFixtures.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/forecast/ForecastUnits.h"
#include "instruments/forecast/GaugeRow.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "support/TempHome.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;
using forecast_fixtures::days;
using instruments_testing::chosen;
using instruments_testing::defaultRows;
using instruments_testing::storeUnits;
using instruments_testing::unitRow;
using view::testing::Scene;

namespace {

std::string text(const char* key) {
    return localizedString(key, "WeatherView");
}

// A card or page under a navigation stack, with a forecast that a test can change later.
struct Host {
    int kind = 20;  // 19 the strip, 20 the card, 0 the ten-day page
    bool loaded = true;
    std::size_t dayCount = 10;  // of the first forecast
    std::string firstTemperature = "18.4";
    struct State : view::ViewState {
        view::State<std::vector<ForecastDay>> forecast;
        view::State<std::string> temperature;
        explicit State(const Host& host)
            : forecast(this, days(host.dayCount)), temperature(this, host.firstTemperature) {}
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View content;
        if (kind == 19)
            content = View(ForecastHourlyView{loaded, "", "", "1", *state.temperature, "116",
                                              "2024-05-06 14:30", "06:12", "20:21", *state.forecast})
                          .frame(361, 190);
        else if (kind == 20)
            content = View(ForecastDailyView{loaded, "components_forecast_daily.png", "Daily", "1",
                                             *state.temperature, "2024-05-06 14:30", *state.forecast})
                          .frame(361, 220);
        else
            content = ForecastDailyDetailView{
                loaded, "", "", "1", *state.temperature, "2024-05-06 14:30", *state.forecast};
        return NavigationView(VStack({content, Spacer()}));
    }
};

// The header's picture, when the catalogue has it.
std::size_t headerImages(const char* name) {
    return ImageLookup::imageNamed(name) ? 1 : 0;
}

class ForecastCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        platform::core::Locale::setCurrent(platform::core::Locale("en_US"));
    }
    void TearDown() override { platform::core::Locale::setCurrent(std::nullopt); }
    testing_support::TempHome home;
};

}  // namespace

TEST_F(ForecastCardsTest, UnitRowsChooseTheTemperatureUnitAndTheClock) {
    EXPECT_EQ(forecast_units::temperatureUnit(defaultRows(), 3), 1);
    EXPECT_EQ(forecast_units::temperatureUnit({unitRow(0, 1, 2)}, 3),
              1);  // the default row, whatever it names
    EXPECT_EQ(forecast_units::temperatureUnit({unitRow(4, 1, 2), unitRow(5, 1, 3)}, 1), 2);
    EXPECT_EQ(forecast_units::temperatureUnit(chosen(7), 2), 2);  // another category's option: unchanged
    EXPECT_EQ(forecast_units::temperatureUnit(chosen(4), 3), 3);
    EXPECT_EQ(forecast_units::temperatureUnit({}, 3), 1);
    EXPECT_TRUE(forecast_units::is12h(chosen(13), false));
    EXPECT_FALSE(forecast_units::is12h(chosen(12), true));
    EXPECT_FALSE(forecast_units::is12h({unitRow(0, 5, 13)}, true));
    EXPECT_TRUE(forecast_units::is12h(chosen(5), true));
    EXPECT_FALSE(forecast_units::is12h(chosen(5), false));
    EXPECT_FALSE(forecast_units::is12h({}, true));
    // The gauge's scale per unit.
    EXPECT_EQ(forecast_units::gaugeScale(2)->startValueTemperature, 32);
    EXPECT_EQ(forecast_units::gaugeScale(2)->endValueTemperature, 95);
    EXPECT_EQ(forecast_units::gaugeScale(3)->startValueTemperature, 273.15f);
    EXPECT_EQ(forecast_units::gaugeScale(3)->endValueTemperature, 308.15f);
    EXPECT_FALSE(forecast_units::gaugeScale(4));
}

TEST_F(ForecastCardsTest, DailyCardShowsTodayAndTheNextTwoDaysInTheStoredUnit) {
    storeUnits({{1, 2}});
    Scene scene(Host{20});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastDailyView>();
    EXPECT_EQ(*state.show, 1);
    EXPECT_EQ(*state.currentUnit, 2);
    EXPECT_FLOAT_EQ(*state.current_temperature, 65.12f);
    EXPECT_EQ(*state.day_day,
              (std::vector<std::string>{text("weather_components_forecast_daily_today"),
                                        text("weather_components_forecast_daily_tuesday"),
                                        text("weather_components_forecast_daily_wednesday")}));
    EXPECT_EQ(*state.day_icon, (std::vector<std::string>{"1000_day", "1003_day", "1063_day"}));
    ASSERT_EQ(state.data->size(), 3u);
    EXPECT_EQ((*state.data)[0].minimunTrackValue, 41);  // 5 °C
    EXPECT_EQ(scene.findAll("GaugeRow").size(), 3u);
    for (const char* label : {"41°", "59°", "37°", "53°"}) EXPECT_TRUE(scene.findText(label)) << label;
}

TEST_F(ForecastCardsTest, DailyCardKeepsItsPlaceholderRowsUntilAPreparationGivesRows) {
    Scene scene(Host{20, true, 9});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastDailyView>();
    EXPECT_EQ(*state.show, 0);
    EXPECT_TRUE(state.day_day->empty());
    EXPECT_FLOAT_EQ(*state.current_temperature, 18.4f);  // set all the same
    EXPECT_EQ(scene.findAll("GaugeRow").size(), 0u);
    EXPECT_EQ(scene.findAll("Image").size(),
              headerImages("components_components_forecast_daily.png") + 3);  // "0000"
}

TEST_F(ForecastCardsTest, ShowStaysOneWhenALaterAppearancePreparesNoDay) {
    for (int kind : {20, 0}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(Host{kind});
        scene.runUntilIdle();
        if (kind == 20) {
            EXPECT_EQ(scene.findAll("GaugeRow").size(), 3u);
            // Out to the ten-day page and back: the card comes on screen again, with nine days.
            scene.tap(scene.findText(text("weather_components_forecast_daily_today")));
            scene.runUntilIdle();
            ASSERT_TRUE(scene.find<ForecastDailyDetailView>());
            EXPECT_TRUE(scene.findText(localizedString("components_forecast_daily", "components")));
            EXPECT_EQ(scene.findAll("GaugeRow").size(), 10u);
            scene.state<Host>().forecast = days(9);
            scene.state<Host>().temperature = "abc";
            scene.runUntilIdle();
            ASSERT_TRUE(scene.goBack());
            scene.runUntilIdle();
            auto& state = scene.state<ForecastDailyView>();
            EXPECT_EQ(*state.show, 1);
            EXPECT_TRUE(state.day_day->empty());
            EXPECT_TRUE(state.data->empty());
            EXPECT_EQ(*state.current_temperature, 0);
            // The header only: no rows, not placeholders.
            EXPECT_EQ(scene.findAll("Image").size(),
                      headerImages("components_components_forecast_daily.png"));
        } else {
            auto& state = scene.state<ForecastDailyDetailView>();
            EXPECT_EQ(state.day_day->size(), 10u);
            EXPECT_EQ(scene.findAll("GaugeRow").size(), 10u);
        }
    }
}

TEST_F(ForecastCardsTest, TenDayPageListsEveryDayWithItsTexts) {
    storeUnits({{1, 3}});
    Scene scene(Host{0});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastDailyDetailView>();
    EXPECT_EQ(*state.show, 1);
    EXPECT_EQ(*state.currentUnit, 3);
    ASSERT_EQ(state.day_day->size(), 10u);
    EXPECT_EQ(state.day_min_temperature->front(), "278");
    EXPECT_EQ(state.day_max_temperature->front(), "288");
    EXPECT_FLOAT_EQ(*state.day_min_temperature_float_global, 275.15f);
    EXPECT_FLOAT_EQ(*state.day_max_temperature_float_global, 293.15f);
    EXPECT_TRUE(
        scene.findText(localizedString("forecast_daily_detail_section_10_days", "ForecastDailyDetailView")));
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ((*state.data)[i].value.has_value(), i == 0);
}

TEST_F(ForecastCardsTest, TenDayPageWithoutItsDaysShowsTheHeaderAlone) {
    storeUnits({{1, 2}});
    Scene scene(Host{0, true, 11, ""});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastDailyDetailView>();
    EXPECT_EQ(*state.show, 0);
    EXPECT_TRUE(state.day_day->empty());
    EXPECT_EQ(*state.current_temperature, 32);
    EXPECT_TRUE(
        scene.findText(localizedString("forecast_daily_detail_section_10_days", "ForecastDailyDetailView")));
    EXPECT_EQ(scene.findAll("Image").size(), 0u);
}

TEST_F(ForecastCardsTest, PlaceholdersWhileTheWeatherIsLoading) {
    // The cards keep their headers readable; the page is drawn as placeholders whole.
    Scene daily(Host{20, false});
    daily.runUntilIdle();
    EXPECT_FALSE(daily.findText(localizedString("components_forecast_daily", "components"))
                     ->environment()
                     .redactedPlaceholder);
    EXPECT_TRUE(
        daily.findText(text("weather_components_forecast_daily_today"))->environment().redactedPlaceholder);

    platform::core::ManualMainQueue::installNew();
    Scene strip(Host{19, false});
    strip.runUntilIdle();
    EXPECT_FALSE(strip.findText(localizedString("components_forecast_hourly", "components"))
                     ->environment()
                     .redactedPlaceholder);
    EXPECT_TRUE(
        strip.findText(text("weather_components_forecast_hourly_now"))->environment().redactedPlaceholder);

    platform::core::ManualMainQueue::installNew();
    Scene page(Host{0, false});
    page.runUntilIdle();
    EXPECT_TRUE(
        page.findText(localizedString("forecast_daily_detail_section_10_days", "ForecastDailyDetailView"))
            ->environment()
            .redactedPlaceholder);
    EXPECT_EQ(page.state<ForecastDailyDetailView>().day_day->size(), 10u);  // computed all the same
}

TEST_F(ForecastCardsTest, CardHeadersFollowTheTextSizeAndStayOnOneLine) {
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = false;
        settings.fontSliderValue = 3;
    }
    for (int kind : {19, 20}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(Host{kind});
        scene.runUntilIdle();
        const view::Node* title = scene.findText(localizedString(
            kind == 19 ? "components_forecast_hourly" : "components_forecast_daily", "components"));
        ASSERT_TRUE(title) << kind;
        EXPECT_EQ(view::textLayoutOf(*title)->fontSize, 13) << kind;
        EXPECT_EQ(title->environment().lineLimit, 1) << kind;
        EXPECT_EQ(title->environment().minimumScaleFactor, 0.5) << kind;
    }
}

namespace {

// The dashboard's loading: the cards first get the placeholder forecast of one day, then the
// place's weather, in place.
struct LoadingHost {
    struct State : view::ViewState {
        view::State<bool> loaded{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        const bool loaded = *state.loaded;
        const auto forecast = loaded ? days(10) : days(1);
        return NavigationView(VStack({
            View(ForecastDailyView{loaded, "", "", "1", loaded ? "18.4" : "0", "2024-05-06 14:30", forecast})
                .frame(361, 220),
            View(ForecastHourlyView{loaded, "", "", "1", loaded ? "18.4" : "0", "116", "2024-05-06 14:30",
                                    "06:12", "20:21", forecast})
                .frame(361, 190),
        }));
    }
};

}  // namespace

TEST_F(ForecastCardsTest, CardsKeptInPlaceTakeTheirWeatherWhenItArrives) {
    Scene scene(LoadingHost{});
    scene.runUntilIdle();
    EXPECT_EQ(*scene.state<ForecastDailyView>().show, 0);
    EXPECT_EQ(*scene.state<ForecastHourlyView>().show, 0);
    const view::Node* card = scene.find<ForecastDailyView>();
    scene.state<LoadingHost>().loaded = true;
    scene.runUntilIdle();
    EXPECT_EQ(scene.find<ForecastDailyView>(), card);
    EXPECT_EQ(*scene.state<ForecastDailyView>().show, 1);
    EXPECT_EQ(scene.state<ForecastDailyView>().day_day->size(), 3u);
    EXPECT_EQ(*scene.state<ForecastHourlyView>().show, 1);
    EXPECT_FALSE(
        scene.findText(text("weather_components_forecast_daily_today"))->environment().redactedPlaceholder);
}

TEST_F(ForecastCardsTest, HourlyStripShowsItsCellsInTheStoredUnitAndClock) {
    storeUnits({{1, 3}, {5, 13}});
    Scene scene(Host{19});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastHourlyView>();
    EXPECT_EQ(*state.show, 1);
    EXPECT_TRUE(*state.is12h);
    EXPECT_EQ(*state.currentUnit, 3);
    ASSERT_EQ(state.day0_time->size(), 26u);  // now, 23 hours, the sunset and tomorrow's sunrise
    EXPECT_EQ(state.day0_time->at(1), "3 PM");
    EXPECT_EQ(state.day0_temperature->front(), "292K");
    EXPECT_TRUE(scene.findText("08:21 PM"));
    EXPECT_TRUE(scene.findText(text("weather_components_instruments_sunset")));
}

TEST_F(ForecastCardsTest, HourlyStripKeepsTwelvePlaceholdersUntilAPassGivesMoreThanTheNowCell) {
    Scene scene(Host{19, true, 9});
    scene.runUntilIdle();
    auto& state = scene.state<ForecastHourlyView>();
    EXPECT_EQ(*state.show, 0);
    EXPECT_EQ(state.day0_time->size(), 1u);
    EXPECT_EQ(scene.findAll("Image").size(), headerImages("components_components_forecast_hourly.png") + 12);
    EXPECT_FALSE(scene.findText(text("weather_components_forecast_hourly_now")));
}
