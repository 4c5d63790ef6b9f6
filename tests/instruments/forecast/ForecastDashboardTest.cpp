// The observation and forecast cards as the weather tab shows them: a saved place with the four
// cards, loaded from the devserver's ten-day forecast, each card's values from the tab's cell
// record, and the texts that reach the cards and their pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard/ComponentsView.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/observations/CurrentObservationsComplexDetailView.h"
#include "instruments/observations/CurrentObservationsComplexView.h"
#include "instruments/observations/CurrentObservationsSimpleView.h"
#include "instruments/observations/ObservationFormatting.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

namespace view = platform::view;
using dashboard_testing::WeatherScreenTest;

namespace {

class ForecastDashboardTest : public WeatherScreenTest {
  protected:
    // Saves Rome with the four cards, in this order, and loads every page.
    void SetUp() override {
        WeatherScreenTest::SetUp();
        addRomeAndLoad("17,18,19,20");
    }
    // The card of a record on a navigation stack, run until it has come on screen.
    std::unique_ptr<view::testing::Scene> show(const ComponentsView& card) {
        auto scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(view::VStack({view::View(card).frame(361, std::nullopt), view::Spacer()})));
        scene->runUntilIdle();
        return scene;
    }
};

}  // namespace

TEST_F(ForecastDashboardTest, TheFourCardsShowTheirPlacesWeather) {
    const ComponentsView simple = savedPlaceCard(17);
    ASSERT_TRUE(simple.isWeatherLoaded);
    ASSERT_EQ(simple.forecast_days.size(), 10u);
    const std::string celsius =
        ObservationFormatting::print("%.0f°C", ObservationFormatting::number(simple.temperature));
    ASSERT_FALSE(simple.temperature.empty());

    {
        auto scene = show(simple);
        const auto& state = scene->state<CurrentObservationsSimpleView>();
        EXPECT_EQ(*state.currentText, celsius);
        EXPECT_TRUE(scene->findText(celsius));
        EXPECT_NE(*state.icon, "0000");
        EXPECT_FALSE(scene->findText(celsius)->environment().redactedPlaceholder);
        // The detail page takes the card's inputs.
        scene->tap(scene->findText(celsius));
        scene->runUntilIdle();
        const auto& page = scene->state<CurrentObservationsComplexDetailView>();
        EXPECT_EQ(*page.currentText, celsius);
        EXPECT_EQ(*page.pressureText,
                  ObservationFormatting::print("%.0f mBar", ObservationFormatting::number(simple.pressure)));
        EXPECT_TRUE(scene->findText(simple.wind_dir));
        EXPECT_TRUE(scene->findText(simple.humidity + "%"));
    }
    {
        const ComponentsView complex = savedPlaceCard(18);
        auto scene = show(complex);
        const auto& state = scene->state<CurrentObservationsComplexView>();
        EXPECT_EQ(*state.currentText, celsius);
        EXPECT_EQ(
            *state.vis,
            localizedString("weather_components_instruments_sky_visibility", "WeatherView") + " " +
                ObservationFormatting::print("%.0f", ObservationFormatting::number(complex.visibility)) +
                " km");
        EXPECT_TRUE(scene->findText(complex.uv_index + " uv"));
    }
    {
        const ComponentsView hourly = savedPlaceCard(19);
        auto scene = show(hourly);
        const auto& state = scene->state<ForecastHourlyView>();
        EXPECT_EQ(*state.show, 1);
        EXPECT_GE(state.day0_time->size(), 24u);
        EXPECT_EQ(state.day0_temperature->front(), celsius);
        EXPECT_TRUE(
            scene->findText(localizedString("weather_components_forecast_hourly_now", "WeatherView")));
    }
    {
        const ComponentsView daily = savedPlaceCard(20);
        auto scene = show(daily);
        const auto& state = scene->state<ForecastDailyView>();
        EXPECT_EQ(*state.show, 1);
        ASSERT_EQ(state.day_day->size(), 3u);
        EXPECT_EQ(state.day_day->front(),
                  localizedString("weather_components_forecast_daily_today", "WeatherView"));
        EXPECT_FLOAT_EQ(*state.current_temperature, ObservationFormatting::number(daily.temperature));
        EXPECT_EQ(state.data->front().minimunTrackValue,
                  static_cast<float>(*daily.forecast_days.front().mintemp));
        // The ten-day page.
        scene->tap(scene->findText(state.day_day->front()));
        scene->runUntilIdle();
        const auto& page = scene->state<ForecastDailyDetailView>();
        EXPECT_EQ(page.day_day->size(), 10u);
        EXPECT_EQ(page.data->size(), 10u);
        EXPECT_TRUE(scene->findText(
            localizedString("forecast_daily_detail_section_10_days", "ForecastDailyDetailView")));
    }
}
