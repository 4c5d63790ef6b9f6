#include <gtest/gtest.h>

#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;

namespace {

// Two pages of weather, each text naming its quantity and page ("temperature 1").
std::vector<PlaceWeather> twoPages() {
    std::vector<PlaceWeather> pages;
    for (const std::string page : {"0", "1"}) {
        auto t = [&](const std::string& name) { return name + " " + page; };
        ForecastDay day{};
        day.date = t("day");
        pages.push_back(PlaceWeather{
            .current = PlaceWeather::Conditions{.temperature = t("temperature"),
                                                .feelslike = t("feelslike"),
                                                .humidity = t("humidity"),
                                                .is_day = t("is_day"),
                                                .pressure = t("pressure"),
                                                .wind_degree = t("wind_degree"),
                                                .wind_dir = t("wind_dir"),
                                                .wind_speed = t("wind_speed"),
                                                .precip = t("precip"),
                                                .uv_index = t("uv_index"),
                                                .visibility = t("visibility"),
                                                .weather_code = t("weather_code")},
            .days = std::vector<ForecastDay>{day},
            .position = PlaceWeather::Position{.localtime = t("localtime"),
                                               .timezone_id = t("timezone_id"),
                                               .utc_offset = t("utc_offset"),
                                               .lat = t("lat"),
                                               .lon = t("lon")},
            .events = PlaceWeather::Events{.sunrise_end = t("sunrise_end"),
                                           .sunrise = t("sunrise"),
                                           .dawn = t("down"),
                                           .nautical_dawn = t("nautical_down"),
                                           .night_end = t("night_end"),
                                           .golden_hour = t("golden_hour"),
                                           .golden_hour_end = t("golden_hour_end"),
                                           .sunset_start = t("sunset_start"),
                                           .sunset = t("sunset"),
                                           .dusk = t("dusk"),
                                           .nautical_dusk = t("nautical_dusk"),
                                           .night = t("night"),
                                           .solar_noon = t("solar_noon"),
                                           .nadir = t("nadir"),
                                           .moon_fraction = t("moon_fraction"),
                                           .moon_phase = t("moon_phase"),
                                           .moon_distance = t("moon_distance"),
                                           .moon_rise = t("moon_rise"),
                                           .moon_set = t("moon_set")},
            .airQuality = PlaceWeather::AirQuality{.co = t("co"),
                                                   .no2 = t("no2"),
                                                   .o3 = t("o3"),
                                                   .so2 = t("so2"),
                                                   .pm2_5 = t("pm2_5"),
                                                   .pm10 = t("pm10"),
                                                   .us_epa_index = t("epa"),
                                                   .gb_defra_index = t("defra")},
        });
    }
    return pages;
}

const UserComponentsComponentsLocalDB kRow{41, 12, 0, 13, 0, 3};

}  // namespace

// The card of page 1 in each loading state: the page's values, with or without the air quality,
// or the fixed placeholders.
TEST_F(WeatherScreenTest, ACellTakesItsPagesValuesByTheLoadingState) {
    screen->placeWeather = twoPages();
    screen->isWeatherLoaded = true;

    screen->allWeatherDataLoaded = 1;
    auto loaded = screen->cardRecord(kRow, 1, 1);
    EXPECT_EQ(loaded.id, 41);
    EXPECT_EQ(loaded.id_location, 12);
    EXPECT_EQ(loaded.id_components, 13);
    EXPECT_EQ(loaded.image_components, "components_components.png");
    EXPECT_EQ(loaded.name_en_components, "");
    EXPECT_EQ(loaded.temperature, "temperature 1");
    EXPECT_EQ(loaded.is_day, "is_day 1");
    EXPECT_EQ(loaded.wind_dir, "wind_dir 1");
    EXPECT_EQ(loaded.forecast_days.front().date, "day 1");
    EXPECT_EQ(loaded.localtime, "localtime 1");
    EXPECT_EQ(loaded.utc_offset, "utc_offset 1");
    EXPECT_EQ(loaded.moon_distance, "moon_distance 1");
    EXPECT_EQ(loaded.down, "down 1");
    EXPECT_EQ(loaded.golden_hour_end, "golden_hour_end 1");
    EXPECT_EQ(loaded.weatherapi_current_bulk_aqi_us_epa_index_arr, "epa 1");
    EXPECT_EQ(loaded.weatherapi_current_bulk_aqi_gb_defra_index_arr, "defra 1");
    EXPECT_EQ(loaded.instruments_height, 320);
    EXPECT_EQ(loaded.sensors_height, 180);
    EXPECT_EQ(loaded.current_observations_height, 340);
    EXPECT_EQ(loaded.forecast_hourly_height, 190);
    EXPECT_EQ(loaded.forecast_daily_height, 220);
    EXPECT_TRUE(loaded.isWeatherLoaded);

    screen->allWeatherDataLoaded = 2;
    auto withoutAir = screen->cardRecord(kRow, 1, 1);
    EXPECT_EQ(withoutAir.temperature, "temperature 1");
    EXPECT_EQ(withoutAir.weatherapi_current_bulk_aqi_us_epa_index_arr, "-1");
    EXPECT_EQ(withoutAir.weatherapi_current_bulk_aqi_gb_defra_index_arr, "-1");
    EXPECT_TRUE(withoutAir.isWeatherLoaded);

    for (std::int64_t state : {0, 3, -1}) {
        screen->allWeatherDataLoaded = state;
        auto waiting = screen->cardRecord(kRow, 1, 1);
        EXPECT_EQ(waiting.temperature, "");
        EXPECT_EQ(waiting.is_day, "1");
        EXPECT_EQ(waiting.localtime, "2000-01-01 00:00");
        EXPECT_EQ(waiting.timezone_id, "Europe/Rome");
        EXPECT_EQ(waiting.utc_offset, "0");
        EXPECT_EQ(waiting.lat, "0");
        EXPECT_EQ(waiting.moon_fraction, "");
        EXPECT_EQ(waiting.moon_rise, "00:00");
        EXPECT_EQ(waiting.sunrise, "00:00");
        EXPECT_EQ(waiting.nadir, "00:00");
        EXPECT_EQ(waiting.golden_hour, "");
        EXPECT_EQ(waiting.weatherapi_current_bulk_aqi_us_epa_index_arr, "");
        EXPECT_EQ(waiting.forecast_days, ComponentsView::placeholderForecast());
        EXPECT_EQ(waiting.id, 41);
        EXPECT_EQ(waiting.instruments_height, 320);
        EXPECT_FALSE(waiting.isWeatherLoaded);
    }
}

TEST_F(WeatherScreenTest, APageWithoutValuesTakesThePlaceholdersAndNoAirQuality) {
    screen->placeWeather = twoPages();
    screen->isWeatherLoaded = true;
    screen->allWeatherDataLoaded = 1;
    // Page 2 has no record (the rows changed after the load), and page 1's place was left out of
    // the air-quality reply.
    screen->placeWeather.modify([](std::vector<PlaceWeather>& pages) { pages[1].airQuality.reset(); });
    auto beyond = screen->cardRecord(kRow, 2, 1);
    EXPECT_EQ(beyond.temperature, "");
    EXPECT_EQ(beyond.localtime, "2000-01-01 00:00");
    EXPECT_EQ(beyond.sunrise, "00:00");
    EXPECT_EQ(beyond.weatherapi_current_bulk_aqi_us_epa_index_arr, "-1");
    EXPECT_EQ(beyond.forecast_days, ComponentsView::placeholderForecast());
    EXPECT_FALSE(beyond.isWeatherLoaded);
    EXPECT_EQ(screen->cardRecord(kRow, 1, 1).weatherapi_current_bulk_aqi_gb_defra_index_arr, "-1");

    // A record without one part: only that part's fields fall back.
    screen->placeWeather.modify([](std::vector<PlaceWeather>& pages) { pages[1].position.reset(); });
    auto partial = screen->cardRecord(kRow, 1, 1);
    EXPECT_EQ(partial.localtime, "2000-01-01 00:00");
    EXPECT_EQ(partial.lat, "0");
    EXPECT_EQ(partial.sunrise, "sunrise 1");
    EXPECT_EQ(partial.temperature, "temperature 1");
}

TEST_F(WeatherScreenTest, TheCopyOfAUserWithoutAnAccountHasNoMoonDistanceRiseOrSet) {
    screen->placeWeather = twoPages();
    screen->isWeatherLoaded = true;
    for (std::int64_t state : {1, 2, 0}) {
        screen->allWeatherDataLoaded = state;
        auto card = screen->cardRecord(kRow, 0, -7);
        EXPECT_EQ(card.moon_distance, "");
        EXPECT_EQ(card.moon_rise, "");
        EXPECT_EQ(card.moon_set, "");
        EXPECT_EQ(card.moon_phase, state == 0 ? "" : "moon_phase 0");
        EXPECT_EQ(card.sunrise, state == 0 ? "00:00" : "sunrise 0");
    }
    EXPECT_EQ(screen->pageStatus(), 1);
    store->laterLogin = true;
    EXPECT_EQ(screen->pageStatus(), -7);
}

// The cards of a page, and every render of them, hold its one list of forecast days, not a copy
// each; the cards waiting for their weather share one placeholder.
TEST_F(WeatherScreenTest, TheCardsOfAPageShareItsForecastDays) {
    screen->placeWeather = twoPages();
    screen->isWeatherLoaded = true;
    screen->allWeatherDataLoaded = 1;
    const UserComponentsComponentsLocalDB other{42, 12, 0, 5, 0, 4};
    auto first = screen->cardRecord(kRow, 1, 1);
    auto second = screen->cardRecord(other, 1, 1);
    auto again = screen->cardRecord(kRow, 1, 1);
    ASSERT_EQ(first.forecast_days.size(), 1u);
    EXPECT_EQ(&first.forecast_days[0], &second.forecast_days[0]);
    EXPECT_EQ(&first.forecast_days[0], &again.forecast_days[0]);
    EXPECT_EQ(&first.forecast_days[0], &screen->placeWeather.get()[1].days->front());
    EXPECT_NE(&first.forecast_days[0], &screen->cardRecord(kRow, 0, 1).forecast_days[0]);

    screen->allWeatherDataLoaded = 0;
    EXPECT_EQ(&screen->cardRecord(kRow, 0, 1).forecast_days[0],
              &screen->cardRecord(other, 1, 1).forecast_days[0]);
}
