// The eight sensor tiles, the visibility tile and the air-quality tile as the weather tab shows
// them for a saved place loaded from the devserver: the values that reach them from the tab's
// cell record and the texts they form.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "dashboard/ComponentsView.h"
#include "instruments/airquality/InstrumentsAirQualityView.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/observations/ObservationFormatting.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsPressureView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsTemperatureView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "platform/view/testing/Scene.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

namespace view = platform::view;
using dashboard_testing::WeatherScreenTest;

namespace {

class SensorsDashboardTest : public WeatherScreenTest {
  protected:
    // Saves Rome with the eight sensors and the two cards and loads every page.
    void SetUp() override {
        WeatherScreenTest::SetUp();
        addRomeAndLoad("1,3,4,7,8,9,14,15,25,27");
    }
    std::unique_ptr<view::testing::Scene> show(const ComponentsView& card) {
        auto scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(view::VStack({view::View(card).frame(175, std::nullopt), view::Spacer()})));
        scene->runUntilIdle();
        return scene;
    }

    // The text shown on the card, loaded (not a placeholder).
    static void expectShown(const view::testing::Scene& scene, const std::string& text) {
        const auto* node = scene.findText(text);
        ASSERT_TRUE(node) << text << "\n" << scene.dump();
        EXPECT_FALSE(node->environment().redactedPlaceholder) << text;
    }
};

}  // namespace

TEST_F(SensorsDashboardTest, TheSensorTilesShowTheirPlacesValues) {
    const ComponentsView temperature = savedPlaceCard(1);
    ASSERT_TRUE(temperature.isWeatherLoaded);
    ASSERT_FALSE(temperature.temperature.empty());
    const std::string celsius =
        ObservationFormatting::print("%.0f°C", ObservationFormatting::number(temperature.temperature));
    expectShown(*show(temperature), celsius);

    const ComponentsView pressure = savedPlaceCard(3);
    expectShown(*show(pressure),
                ObservationFormatting::print("%.0f mBar", ObservationFormatting::number(pressure.pressure)));

    const ComponentsView humidity = savedPlaceCard(4);
    ASSERT_FALSE(humidity.humidity.empty());
    expectShown(*show(humidity), humidity.humidity + "%");

    const ComponentsView uv = savedPlaceCard(7);
    expectShown(*show(uv), uv.uv_index + " uv");

    const ComponentsView sunrise = savedPlaceCard(8);
    ASSERT_TRUE(std::regex_match(sunrise.sunrise, std::regex("[0-9]{2}:[0-9]{2}"))) << sunrise.sunrise;
    expectShown(*show(sunrise), sunrise.sunrise);
    const ComponentsView sunset = savedPlaceCard(9);
    expectShown(*show(sunset), ForecastHourlyView::formatTime(sunset.sunset, false));

    const ComponentsView wind = savedPlaceCard(14);
    ASSERT_FALSE(wind.wind_dir.empty());
    auto windScene = show(wind);
    expectShown(*windScene, wind.wind_speed + " km/h");
    expectShown(*windScene, wind.wind_dir);

    const ComponentsView rain = savedPlaceCard(15);
    expectShown(*show(rain),
                ObservationFormatting::print("%.1f", ObservationFormatting::number(rain.precip)) + " mm");
}

TEST_F(SensorsDashboardTest, TheVisibilityAndAirQualityTilesShowTheirPlacesValues) {
    const ComponentsView visibility = savedPlaceCard(25);
    ASSERT_TRUE(visibility.isWeatherLoaded);
    auto scene = show(visibility);
    const auto& vis = scene->state<InstrumentsVisibilityView>();
    EXPECT_EQ(*vis.vis, InstrumentsVisibilityView::valueText({UserUnitsViewLocalDB::placeholder()},
                                                             visibility.visibility));
    EXPECT_NE(*vis.vis_desc, "");
    expectShown(*scene, instrument_tile::keepingUnits(*vis.vis));  // a line of the kit
    EXPECT_EQ(visibility.forecast_days.size(), 10u);

    const ComponentsView air = savedPlaceCard(27);
    auto airScene = show(air);
    const auto& state = airScene->state<InstrumentsAirQualityView>();
    const auto index = InstrumentsAirQualityView::index(air.weatherapi_current_bulk_aqi_us_epa_index_arr);
    ASSERT_TRUE(index) << air.weatherapi_current_bulk_aqi_us_epa_index_arr;
    EXPECT_EQ(*state.is_api_in_error, 0);
    EXPECT_EQ(state.data->value, double(*index));
    expectShown(*airScene, *state.air_quality);
}
