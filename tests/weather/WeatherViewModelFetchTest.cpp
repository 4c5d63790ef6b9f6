// The weather tab's loading chain against the devserver: forecast, then sun and
// moon events with the places' offsets from that forecast, then air quality.

#include <gtest/gtest.h>

#include <regex>

#include "ReplyWaiter.h"
#include "WeatherServiceSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/NumberText.h"
#include "platform/core/TimeZone.h"
#include "support/DevserverFixture.h"
#include "weather/ConditionCodeTable.h"
#include "weather/WeatherSettings.h"
#include "weather/WeatherViewModel.h"

using platform::core::Clock;
using platform::core::Date;
using testing_support::DevserverFixture;

namespace {

// 2026-12-21 12:00:00 UTC, for the devserver and for our clock.
constexpr double kNow = 1797854400;
// The first two lie in Europe/Rome and the third in Europe/Paris. All are one hour ahead of UTC in
// December, so 12:00 UTC is 13:00 for each.
const std::vector<WeatherViewModel::Place> kPlaces = {{"45.46", "9.19"}, {"41.9", "12.5"}, {"48.85", "2.35"}};

// The pattern must cover a whole text, not just part of it. An empty list gives true, so the
// number of entries needs its own check.
bool allMatch(const std::vector<std::string>& texts, const char* pattern) {
    std::regex expression(pattern);
    for (const auto& text : texts)
        if (!std::regex_match(text, expression)) return false;
    return true;
}

class WeatherViewModelFetchTest : public ::testing::Test {
  protected:
    // One devserver serves the whole suite. It is a plain object here, not a running test, so its
    // SetUp is called by hand.
    static void SetUpTestSuite() {
        DevserverFixture::Options options;
        // The same moment as kNow, so the server's dates and the model's clock agree.
        options.extraArgs = {"--now", "2026-12-21T12:00:00Z"};
        server_ = new DevserverFixture(options);
        server_->SetUp();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // Stops the test before it pins anything if the server did not start.
        ASSERT_TRUE(server_->running());
        // Holds the clock at kNow; the request log check below depends on the exact minute.
        Clock::pin(Date{kNow});
        // A device far from the places: the requests must not depend on its zone.
        platform::core::TimeZone::setDefault(*platform::core::TimeZone::named("America/Los_Angeles"));
    }
    // Clock and default zone are shared by the whole process, so both are put back for later
    // tests.
    void TearDown() override {
        Clock::unpin();
        platform::core::TimeZone::resetDefault();
    }

    static DevserverFixture* server_;
    // Member initialisers run after SetUpTestSuite and before SetUp, so the server's address is
    // already known here.
    WeatherServiceSettings settings{server_ ? server_->baseUrl() : std::string()};
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    ReplyWaiter waiter{queue};
};

DevserverFixture* WeatherViewModelFetchTest::server_ = nullptr;

}  // namespace

TEST_F(WeatherViewModelFetchTest, TenDayForecastSunMoonAndAirQualityForThreePlaces) {
    auto model = std::make_shared<WeatherViewModel>();
    WeatherSettings weatherSettings;

    bool forecast = false;
    // The flag takes the result itself, so a completion that reports failure never ends the wait,
    // and the ASSERT below then fails.
    model->getForecastArr(kPlaces, weatherSettings.weather_forecast_days.get(),
                          [&](bool ok) { forecast = ok; });
    ASSERT_TRUE(waiter.runUntil([&] { return forecast; }));

    // Coordinates come back with three decimals: "45.46" becomes "45.460".
    EXPECT_EQ(model->location_lat_arr(), (std::vector<std::string>{"45.460", "41.900", "48.850"}));
    EXPECT_EQ(model->location_lon_arr(), (std::vector<std::string>{"9.190", "12.500", "2.350"}));
    EXPECT_EQ(model->location_timezone_id_arr(),
              (std::vector<std::string>{"Europe/Rome", "Europe/Rome", "Europe/Paris"}));
    EXPECT_EQ(model->location_utc_offset_arr(), (std::vector<std::string>{"1.0", "1.0", "1.0"}));
    EXPECT_EQ(model->location_localtime_arr(),
              (std::vector<std::string>{"2026-12-21 13:00", "2026-12-21 13:00", "2026-12-21 13:00"}));
    // Midday in Europe: daylight, so the UV index is the reply's.
    EXPECT_EQ(model->current_is_day_arr(), (std::vector<std::string>{"1", "1", "1"}));
    // These are shown as whole numbers with an optional minus sign, so a decimal point or an empty
    // text in one of them fails the match.
    for (auto texts :
         {model->current_temperature_arr(), model->current_feelslike_arr(), model->current_humidity_arr(),
          model->current_pressure_arr(), model->current_wind_degree_arr(), model->current_wind_speed_arr(),
          model->current_uv_index_arr(), model->current_visibility_arr(),
          model->current_weather_code_arr()}) {
        EXPECT_EQ(texts.size(), 3u);
        EXPECT_TRUE(allMatch(texts, "-?[0-9]+")) << testing::PrintToString(texts);
    }
    EXPECT_TRUE(allMatch(model->current_precip_arr(), "[0-9]+\\.[0-9]"));
    EXPECT_TRUE(allMatch(model->current_wind_dir_arr(), "[NESW]{1,3}"));
    // A code that does not parse counts as 0, and each code must still lead to an icon other than
    // "0000".
    for (const auto& code : model->current_weather_code_arr())
        EXPECT_NE(conditionIconName(1, platform::core::NumberText::parseInteger(code).value_or(0)), "0000")
            << code;

    auto days = model->forecast_days_arr();
    // The size is asserted here, as it is for each place below, before elements are used; front
    // and back need a list that is not empty.
    ASSERT_EQ(days.size(), 3u);
    for (const auto& place : days) {
        ASSERT_EQ(place.size(), 10u);
        EXPECT_EQ(place.front().date, "2026-12-21");
        // Ten days counting the first: the 21st plus nine is the 30th.
        EXPECT_EQ(place.back().date, "2026-12-30");
        // Starts at 1 to compare each day with the one before, which makes nine gaps of 86400
        // seconds, one day each, and leaves no day out or doubled.
        for (std::size_t i = 1; i < place.size(); ++i)
            EXPECT_EQ(*place[i].date_epoch - *place[i - 1].date_epoch, 86400);
        for (const auto& day : place) {
            // Asserted first because the next line dereferences it.
            ASSERT_TRUE(day.hourly);
            EXPECT_EQ(day.hourly->size(), 24u);
        }
    }

    bool astro = false;
    // The offsets are read from the model, so this step has to come after the forecast has
    // arrived. An offset of "1.0" turns 12:00 UTC into the 13:00 expected in the log, while the
    // device's own zone would give 04:00.
    model->getAstro(model->location_utc_offset_arr(), kPlaces, [&](bool ok) { astro = ok; });
    ASSERT_TRUE(waiter.runUntil([&] { return astro; }));
    // Each place's present moment on its own clock went out, whatever the device's zone.
    EXPECT_NE(server_->requestLog().find("date=2026-12-21 13:00,2026-12-21 13:00,2026-12-21 13:00"),
              std::string::npos);
    for (auto texts : {model->astro_sunrise_arr(), model->astro_sunset_arr(), model->astro_solarNoon_arr(),
                       model->astro_dawn_arr(), model->astro_dusk_arr(), model->astro_nadir_arr()}) {
        EXPECT_EQ(texts.size(), 3u);
        EXPECT_TRUE(allMatch(texts, "[0-2][0-9]:[0-5][0-9]")) << testing::PrintToString(texts);
    }
    // The decimals are optional, so both a plain "1" and "0.87" are accepted.
    EXPECT_TRUE(allMatch(model->astro_moon_fraction_arr(), "[0-9]+(\\.[0-9]+)?"));
    EXPECT_EQ(model->astro_moon_phase_arr().size(), 3u);

    // An optional keeps no answer yet apart from an answer of false, so a failure ends the wait
    // and is reported by the check on its value.
    std::optional<bool> air;
    model->getWeatherApiCurrentBulk(kPlaces, [&](bool ok) { air = ok; });
    ASSERT_TRUE(waiter.runUntil([&] { return air.has_value(); }));
    EXPECT_TRUE(*air);
    // The index must be a single digit from 1 to 6, with no sign or decimals.
    EXPECT_TRUE(allMatch(model->air_quality_us_epa_index_arr(), "[1-6]"))
        << testing::PrintToString(model->air_quality_us_epa_index_arr());
    EXPECT_TRUE(allMatch(model->air_quality_co_arr(), "[0-9]+\\.[0-9]"));
    EXPECT_EQ(model->air_quality_gb_defra_index_arr().size(), 3u);
}
