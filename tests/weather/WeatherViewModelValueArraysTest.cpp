#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "platform/core/ManualMainQueue.h"
#include "weather/WeatherViewModel.h"

namespace {

using Texts = std::vector<std::string>;
using Getter = Texts (WeatherViewModel::*)() const;

struct Row {
    const char* name;
    Getter getter;
    Texts expected;  // for the places filled in by `fill` below
};

// Four places of current conditions and places, three of sun and moon events, two air-quality slots.
void fill(WeatherViewModel& model) {
    Current sunny;
    sunny.temperature = 21.6;
    sunny.feelslike = -0.4;
    sunny.humidity = 81;
    sunny.is_day = "yes";
    sunny.pressure = 1013.25;
    sunny.wind_degree = 2.5;
    sunny.wind_dir = "NNE";
    sunny.wind_speed = 3.5;
    sunny.precip = 1.25;
    sunny.uv_index = 5.4;
    sunny.visibility = 10;
    sunny.weather_code = 113;
    Current capitalised;
    capitalised.is_day = "Yes";
    capitalised.uv_index = 5.4;
    capitalised.temperature = 2.5;
    capitalised.precip = 0.05;
    capitalised.wind_dir = "";
    Current night;
    night.is_day = "no";
    night.uv_index = 5.4;
    night.temperature = -12.5;
    model.current_arr = {sunny, Current::empty(), capitalised, night};

    Location full{"2026-12-21 12:00", "America/New_York", "5.5", "45.46427", "9.18951"};
    Location blanks{"", std::nullopt, "-4", " 45.4", "9.2E"};
    Location colon{std::nullopt, "", "+05:30", "", "-0.0004"};
    model.location_arr = {full, Location{}, blanks, colon};

    StratovaneAstroAstro day;
    day.sunrise = "07:59";
    day.sunriseEnd = "08:03";
    day.goldenHourEnd = "08:45";
    day.solarNoon = "12:14";
    day.goldenHour = "15:42";
    day.sunsetStart = "16:25";
    day.sunset = "16:29";
    day.dusk = "17:02";
    day.nauticalDusk = "17:40";
    day.night = "18:17";
    day.nadir = "00:14";
    day.nightEnd = "06:11";
    day.nauticalDawn = "06:48";
    day.dawn = "07:26";
    day.moon_distance = "384400.123456";
    day.moon_fraction = "63.2";
    day.moon_phase = "0.31";
    day.moon_rise = "13:05";
    day.moon_set = "02:40";
    StratovaneAstroAstro polar;
    polar.sunrise = "-1";
    polar.sunset = "";
    polar.moon_rise = "-1";
    polar.moon_fraction = "";
    model.astro_arr = {day, StratovaneAstroAstro{}, polar};

    WeatherApiCurrentCurrent air{{233.6f, 0.15f, 0.05f, 0.25f, 12.0f, -0.04f, 2, 10}};
    model.weatherapi_current_bulk_current = {air, std::nullopt};
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"current_temperature_arr", &WeatherViewModel::current_temperature_arr, {"22", "0", "2", "-12"}},
        {"current_feelslike_arr", &WeatherViewModel::current_feelslike_arr, {"-0", "0", "0", "0"}},
        {"current_humidity_arr", &WeatherViewModel::current_humidity_arr, {"81", "0", "0", "0"}},
        {"current_is_day_arr", &WeatherViewModel::current_is_day_arr, {"1", "0", "0", "0"}},
        {"current_pressure_arr", &WeatherViewModel::current_pressure_arr, {"1013", "0", "0", "0"}},
        {"current_wind_degree_arr", &WeatherViewModel::current_wind_degree_arr, {"2", "0", "0", "0"}},
        {"current_wind_dir_arr", &WeatherViewModel::current_wind_dir_arr, {"NNE", "", "", ""}},
        {"current_wind_speed_arr", &WeatherViewModel::current_wind_speed_arr, {"4", "0", "0", "0"}},
        {"current_precip_arr", &WeatherViewModel::current_precip_arr, {"1.2", "0.0", "0.1", "0.0"}},
        {"current_uv_index_arr", &WeatherViewModel::current_uv_index_arr, {"5", "0", "0", "0"}},
        {"current_visibility_arr", &WeatherViewModel::current_visibility_arr, {"10", "0", "0", "0"}},
        {"current_weather_code_arr", &WeatherViewModel::current_weather_code_arr, {"113", "0", "0", "0"}},
        {"location_localtime_arr",
         &WeatherViewModel::location_localtime_arr,
         {"2026-12-21 12:00", "2000-01-01 00:00", "", "2000-01-01 00:00"}},
        {"location_timezone_id_arr",
         &WeatherViewModel::location_timezone_id_arr,
         {"America/New_York", "Europe/Rome", "Europe/Rome", ""}},
        {"location_utc_offset_arr",
         &WeatherViewModel::location_utc_offset_arr,
         {"5.5", "0.0", "-4.0", "0.0"}},
        {"location_lat_arr", &WeatherViewModel::location_lat_arr, {"45.464", "0.000", "0.000", "0.000"}},
        {"location_lon_arr", &WeatherViewModel::location_lon_arr, {"9.190", "0.000", "0.000", "-0.000"}},
        {"astro_sunriseEnd_arr", &WeatherViewModel::astro_sunriseEnd_arr, {"08:03", "00:00", "00:00"}},
        {"astro_sunrise_arr", &WeatherViewModel::astro_sunrise_arr, {"07:59", "00:00", "-1"}},
        {"astro_dawn_arr", &WeatherViewModel::astro_dawn_arr, {"07:26", "00:00", "00:00"}},
        {"astro_nauticalDawn_arr", &WeatherViewModel::astro_nauticalDawn_arr, {"06:48", "00:00", "00:00"}},
        {"astro_nightEnd_arr", &WeatherViewModel::astro_nightEnd_arr, {"06:11", "00:00", "00:00"}},
        {"astro_goldenHour_arr", &WeatherViewModel::astro_goldenHour_arr, {"15:42", "00:00", "00:00"}},
        {"astro_goldenHourEnd_arr", &WeatherViewModel::astro_goldenHourEnd_arr, {"08:45", "00:00", "00:00"}},
        {"astro_sunsetStart_arr", &WeatherViewModel::astro_sunsetStart_arr, {"16:25", "00:00", "00:00"}},
        {"astro_sunset_arr", &WeatherViewModel::astro_sunset_arr, {"16:29", "00:00", ""}},
        {"astro_dusk_arr", &WeatherViewModel::astro_dusk_arr, {"17:02", "00:00", "00:00"}},
        {"astro_nauticalDusk_arr", &WeatherViewModel::astro_nauticalDusk_arr, {"17:40", "00:00", "00:00"}},
        {"astro_night_arr", &WeatherViewModel::astro_night_arr, {"18:17", "00:00", "00:00"}},
        {"astro_solarNoon_arr", &WeatherViewModel::astro_solarNoon_arr, {"12:14", "00:00", "00:00"}},
        {"astro_nadir_arr", &WeatherViewModel::astro_nadir_arr, {"00:14", "00:00", "00:00"}},
        {"astro_moon_fraction_arr", &WeatherViewModel::astro_moon_fraction_arr, {"63.2", "0", ""}},
        {"astro_moon_phase_arr", &WeatherViewModel::astro_moon_phase_arr, {"0.31", "0", "0"}},
        {"astro_moon_distance_arr", &WeatherViewModel::astro_moon_distance_arr, {"384400.123456", "0", "0"}},
        {"astro_moon_rise_arr", &WeatherViewModel::astro_moon_rise_arr, {"13:05", "00:00", "-1"}},
        {"astro_moon_set_arr", &WeatherViewModel::astro_moon_set_arr, {"02:40", "00:00", "00:00"}},
        // Single-precision values are widened before formatting: 0.15f is 0.1500000059..., so "0.2".
        {"air_quality_co_arr", &WeatherViewModel::air_quality_co_arr, {"233.6", "0.0"}},
        {"air_quality_no2_arr", &WeatherViewModel::air_quality_no2_arr, {"0.2", "0.0"}},
        {"air_quality_o3_arr", &WeatherViewModel::air_quality_o3_arr, {"0.1", "0.0"}},
        {"air_quality_so2_arr", &WeatherViewModel::air_quality_so2_arr, {"0.2", "0.0"}},
        {"air_quality_pm2_5_arr", &WeatherViewModel::air_quality_pm2_5_arr, {"12.0", "0.0"}},
        {"air_quality_pm10_arr", &WeatherViewModel::air_quality_pm10_arr, {"-0.0", "0.0"}},
        {"air_quality_us_epa_index_arr", &WeatherViewModel::air_quality_us_epa_index_arr, {"2", "0"}},
        {"air_quality_gb_defra_index_arr", &WeatherViewModel::air_quality_gb_defra_index_arr, {"10", "0"}},
    };
    return table;
}

class WeatherViewModelValueArraysTest : public ::testing::Test {
  protected:
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    std::shared_ptr<WeatherViewModel> model = std::make_shared<WeatherViewModel>();
};

}  // namespace

TEST_F(WeatherViewModelValueArraysTest, EveryArrayTextAndDefault) {
    ASSERT_EQ(rows().size(), 44u);
    fill(*model);
    for (const auto& row : rows()) EXPECT_EQ(((*model).*row.getter)(), row.expected) << row.name;
}

TEST_F(WeatherViewModelValueArraysTest, TextsIgnoreTheProcessLocale) {
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "it_IT.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    fill(*model);
    auto precip = model->current_precip_arr();
    auto lat = model->location_lat_arr();
    auto co = model->air_quality_co_arr();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(precip.at(0), "1.2");
    EXPECT_EQ(lat.at(0), "45.464");
    EXPECT_EQ(co.at(0), "233.6");
}

TEST_F(WeatherViewModelValueArraysTest, ANewModelHasOnlyEmptyArrays) {
    EXPECT_EQ(model->current.get(), Current::empty());
    for (const auto& row : rows()) EXPECT_TRUE(((*model).*row.getter)().empty()) << row.name;
    EXPECT_TRUE(model->forecast_days_arr().empty());
}

TEST_F(WeatherViewModelValueArraysTest, ForecastDaysPerPlaceUnchanged) {
    ForecastDay first{1.0, "2026-12-21", 100, std::nullopt, 2.0, 0.0, 5.0, 0.0, 1};
    ForecastDay second = first;
    second.date = "2026-12-22";
    second.date_epoch = 200;
    model->forecast_arr = {Forecast{{first, second}}, Forecast{}};
    auto days = model->forecast_days_arr();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0], (std::vector<ForecastDay>{first, second}));
    EXPECT_TRUE(days[1].empty());
}

// A place of a reply whose element did not decode holds empty records in all three lists: its
// record says it has no weather, where the texts read as their defaults.
TEST_F(WeatherViewModelValueArraysTest, AForecastRecordOfAPlaceTheReplyHadNothingForIsEmpty) {
    Current mild;
    mild.temperature = 12;
    ForecastDay day{1.0, "2026-12-21", 100, std::nullopt, 2.0, 0.0, 5.0, 0.0, 1};
    model->current_arr = {Current::empty(), mild, Current::empty()};
    model->forecast_arr = {Forecast{}, Forecast{{day}}, Forecast{{day}}};
    model->location_arr = {Location{}, Location{}, Location{}};
    auto records = model->forecastRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], PlaceWeather{});
    ASSERT_TRUE(records[1].current && records[1].days && records[1].position);
    EXPECT_EQ(records[1].current->temperature, "12");
    // A place with days is a place the reply had something for.
    EXPECT_TRUE(records[2].current && records[2].days && records[2].position);
    EXPECT_EQ(model->current_temperature_arr(), (Texts{"0", "12", "0"}));
}

TEST_F(WeatherViewModelValueArraysTest, ArraysFollowTheirOwnSourceOnly) {
    fill(*model);
    model->current_arr = {};  // an empty reply of zero places
    EXPECT_TRUE(model->current_temperature_arr().empty());
    EXPECT_TRUE(model->current_uv_index_arr().empty());
    EXPECT_EQ(model->location_lat_arr().size(), 4u);
    EXPECT_EQ(model->astro_sunrise_arr().size(), 3u);
    EXPECT_EQ(model->air_quality_co_arr().size(), 2u);
    // Reading announces nothing.
    int announcements = 0;
    auto subscription = model->objectWillChange.sink([&] { ++announcements; });
    (void)model->location_lat_arr();
    (void)model->forecast_days_arr();
    EXPECT_EQ(announcements, 0);
}
