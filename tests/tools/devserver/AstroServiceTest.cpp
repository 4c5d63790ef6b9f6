// The backend's sun-and-moon operations over real HTTP: the reply shapes of
// "astro/index.php" and "astro/days.php", the "HH:mm" and "-1" texts, and
// events that agree with the sky at known dates and places.
#include <gtest/gtest.h>

#include <regex>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::Json;
using devserver_test::parse;
using testing_support::DevserverSuite;

const char* const kTimes[] = {"sunrise",      "sunriseEnd",  "goldenHourEnd", "solarNoon",
                              "goldenHour",   "sunsetStart", "sunset",        "dusk",
                              "nauticalDusk", "night",       "nadir",         "nightEnd",
                              "nauticalDawn", "dawn",        "moon_rise",     "moon_set"};
const char* const kDecimals[] = {
    "altitude_rad",      "altitude_deg",     "azimuth_rad",      "azimuth_deg",   "moon_altitude_rad",
    "moon_altitude_deg", "moon_azimuth_rad", "moon_azimuth_deg", "moon_distance", "moon_fraction",
    "moon_phase",        "moon_angle_rad",   "moon_angle_deg"};

int minutes(const Json& text) {
    std::string t = text;
    return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
}

double number(const Json& text) {
    return std::stod(text.get<std::string>());
}

class AstroServiceTest : public DevserverSuite {
  protected:
    static void expectWellFormed(const Json& astro, const std::string& where) {
        ASSERT_TRUE(astro.is_object()) << where;
        static const std::regex clock("([01][0-9]|2[0-3]):[0-5][0-9]");
        for (const char* key : kTimes) {
            ASSERT_TRUE(astro.contains(key) && astro[key].is_string()) << where << " " << key;
            std::string text = astro[key];
            EXPECT_TRUE(text == "-1" || std::regex_match(text, clock))
                << where << " " << key << " = " << text;
        }
        static const std::regex decimal("-?[0-9]+(\\.[0-9]+)?");
        for (const char* key : kDecimals) {
            ASSERT_TRUE(astro.contains(key) && astro[key].is_string()) << where << " " << key;
            EXPECT_TRUE(std::regex_match(astro[key].get<std::string>(), decimal)) << where << " " << key;
        }
        for (const char* flag : {"always_up", "always_down"}) {
            ASSERT_TRUE(astro.contains(flag) && astro[flag].is_number_integer()) << where << " " << flag;
            EXPECT_TRUE(astro[flag] == 0 || astro[flag] == 1) << where << " " << flag;
        }
        double fraction = number(astro["moon_fraction"]);
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 100.0);
        double phase = number(astro["moon_phase"]);
        EXPECT_GE(phase, 0.0);
        EXPECT_LT(phase, 1.0);
    }

    static Json index(const std::string& query) {
        auto reply = devserver().get("api/1_6/astro/index.php?" + query);
        EXPECT_EQ(reply.status, 200) << query << ": " << reply.body;
        return parse(reply.body);
    }
};

TEST_F(AstroServiceTest, IndexAnswersOneElementPerPlaceInOrder) {
    Json reply = index(
        "date=2024-06-21%2012:00,2024-06-21%2019:00,2024-06-21%2021:00&q=45.46,9.19;40.71,-74.01;"
        "35.69,139.69&length=3");
    ASSERT_TRUE(reply.is_array());
    ASSERT_EQ(reply.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) expectWellFormed(reply[i]["astro"], "place " + std::to_string(i));
    // Each place's noon comes on its own clock: near 13:25 in Milan, 12:57 in New York, 11:43 in Tokyo.
    EXPECT_NEAR(minutes(reply[0]["astro"]["solarNoon"]), 13 * 60 + 25, 3);
    EXPECT_NEAR(minutes(reply[1]["astro"]["solarNoon"]), 12 * 60 + 57, 3);
    EXPECT_NEAR(minutes(reply[2]["astro"]["solarNoon"]), 11 * 60 + 43, 3);
}

TEST_F(AstroServiceTest, MidLatitudeDayRunsInOrder) {
    Json astro = index("date=2024-03-20%2010:00&q=45.46,9.19&length=1")[0]["astro"];
    expectWellFormed(astro, "Milan");
    // Milan at the equinox: noon about 12:31 (UTC+1), a little over twelve hours of day.
    EXPECT_NEAR(minutes(astro["sunrise"]), 6 * 60 + 25, 4);
    EXPECT_NEAR(minutes(astro["sunset"]), 18 * 60 + 36, 4);
    const char* morningToEvening[] = {
        "nightEnd",   "nauticalDawn", "dawn",   "sunrise", "sunriseEnd",   "goldenHourEnd", "solarNoon",
        "goldenHour", "sunsetStart",  "sunset", "dusk",    "nauticalDusk", "night"};
    for (std::size_t i = 1; i < std::size(morningToEvening); ++i)
        EXPECT_LT(minutes(astro[morningToEvening[i - 1]]), minutes(astro[morningToEvening[i]]))
            << morningToEvening[i - 1] << " before " << morningToEvening[i];
    EXPECT_NEAR(minutes(astro["nadir"]), minutes(astro["solarNoon"]) - 12 * 60, 1);
}

TEST_F(AstroServiceTest, PolarNightAndMidnightSunMarkMissingEvents) {
    Json reply = index("date=2024-12-21%2012:00,2024-06-21%2012:00&q=69.65,18.96;69.65,18.96&length=2");
    ASSERT_EQ(reply.size(), 2u);
    const Json& winter = reply[0]["astro"];
    const Json& summer = reply[1]["astro"];
    expectWellFormed(winter, "Tromso in December");
    expectWellFormed(summer, "Tromso in June");
    for (const char* key : {"sunrise", "sunset", "goldenHourEnd", "goldenHour"})
        EXPECT_EQ(winter[key], "-1") << key;
    for (const char* key : {"sunrise", "sunset", "sunriseEnd", "sunsetStart"})
        EXPECT_EQ(summer[key], "-1") << key;
    EXPECT_NE(winter["dawn"], "-1") << "civil twilight still comes at noon";
    EXPECT_NE(winter["solarNoon"], "-1");
    EXPECT_EQ(summer["night"], "-1");
}

TEST_F(AstroServiceTest, MoonPhaseFollowsTheLunarCycle) {
    // Full moon on 22 June 2024 about 01:08 UTC, new moon on 6 June 2024 about 12:38 UTC.
    Json reply =
        index("date=2024-06-22%2001:00,2024-06-06%2012:00,2024-06-14%2006:00&q=0,0;0,0;0,0&length=3");
    ASSERT_EQ(reply.size(), 3u);
    EXPECT_GT(number(reply[0]["astro"]["moon_fraction"]), 98.0);
    EXPECT_NEAR(number(reply[0]["astro"]["moon_phase"]), 0.5, 0.02);
    EXPECT_LT(number(reply[1]["astro"]["moon_fraction"]), 2.0);
    // First quarter on 14 June 2024 about 05:18 UTC.
    EXPECT_NEAR(number(reply[2]["astro"]["moon_fraction"]), 50.0, 4.0);
    EXPECT_NEAR(number(reply[2]["astro"]["moon_phase"]), 0.25, 0.02);
    double distance = number(reply[0]["astro"]["moon_distance"]);
    EXPECT_GT(distance, 356000.0);
    EXPECT_LT(distance, 407000.0);
}

TEST_F(AstroServiceTest, DaysGivesConsecutiveDaysFromTheDate) {
    auto http = devserver().get("api/1_6/astro/days.php?date=2024-12-28%2008:05&q=45.46,9.19&days=10");
    ASSERT_EQ(http.status, 200);
    Json reply = parse(http.body);
    ASSERT_TRUE(reply.is_array());
    ASSERT_EQ(reply.size(), 10u);
    EXPECT_EQ(reply[0]["date"], "2024-12-28 08:05:00");
    EXPECT_EQ(reply[4]["date"], "2025-01-01 08:05:00");
    EXPECT_EQ(reply[9]["date"], "2025-01-06 08:05:00");
    for (std::size_t i = 0; i < reply.size(); ++i) {
        ASSERT_TRUE(reply[i].is_object());
        EXPECT_FALSE(reply[i].contains("astro")) << "days are not wrapped";
        expectWellFormed(reply[i], "day " + std::to_string(i));
        EXPECT_LT(minutes(reply[i]["sunrise"]), minutes(reply[i]["sunset"]));
    }
    // Days lengthen after the solstice.
    EXPECT_GT(minutes(reply[9]["sunset"]) - minutes(reply[9]["sunrise"]),
              minutes(reply[0]["sunset"]) - minutes(reply[0]["sunrise"]));
}

TEST_F(AstroServiceTest, DaysOfZeroIsAnEmptyList) {
    Json reply =
        parse(devserver().get("api/1_6/astro/days.php?date=2024-06-01%2012:00&q=45.46,9.19&days=0").body);
    ASSERT_TRUE(reply.is_array());
    EXPECT_TRUE(reply.empty());
}

TEST_F(AstroServiceTest, UnreadableRequestsAreNoList) {
    for (const char* target : {"api/1_6/astro/index.php?date=2024-06-21%2012:00&q=somewhere&length=1",
                               "api/1_6/astro/index.php?date=yesterday&q=45.46,9.19&length=1",
                               "api/1_6/astro/days.php?date=2024-06-21%2012:00&q=45.46,9.19&days=lots",
                               "api/1_6/astro/days.php?date=2024-06-21%2012:00&days=3"}) {
        auto reply = devserver().get(target);
        EXPECT_EQ(reply.status, 400) << target;
        EXPECT_FALSE(parse(reply.body).is_array()) << target;
    }
}

TEST_F(AstroServiceTest, EventsFollowThePlaceClockAcrossDaylightSaving) {
    struct Case {
        const char* place;
        const char* before;
        const char* after;
        int shiftMinutes;  // how the clock moved between the two days
    };
    const Case cases[] = {
        {"45.46,9.19", "2024-03-30%2012:00", "2024-03-31%2012:00", 60},  // Europe, last Sunday of March
        {"40.71,-74.01", "2024-11-02%2012:00", "2024-11-03%2012:00",
         -60},  // North America, first Sunday of November
        {"-33.87,151.21", "2024-04-06%2012:00", "2024-04-07%2012:00", -60},  // Sydney, first Sunday of April
        {"1.35,103.82", "2024-03-30%2012:00", "2024-03-31%2012:00", 0},      // Singapore keeps its clock
    };
    for (const Case& c : cases) {
        Json reply = index(std::string("date=") + c.before + "," + c.after + "&q=" + c.place + ";" + c.place +
                           "&length=2");
        ASSERT_EQ(reply.size(), 2u) << c.place;
        int shift = minutes(reply[1]["astro"]["solarNoon"]) - minutes(reply[0]["astro"]["solarNoon"]);
        EXPECT_NEAR(shift, c.shiftMinutes, 2) << c.place;
    }
}

}  // namespace
