/*
 * Checks the HTTP requests built for the weather services: method, path, query items and, for bulk
 * air quality, the JSON body. Query items are compared after URLComponents has decoded the address
 * again, so a test sees what a server would read; a few checks look at the encoded text itself.
 * The fixture supplies the base address for each test and puts the default time zone back
 * afterwards, since the date tests change it. Those tests pass a fixed instant and expect the same
 * dates in whatever zone the device is.
 */
#include <gtest/gtest.h>

#include "WeatherServiceSettings.h"
#include "platform/core/TimeZone.h"
#include "platform/json/Decoder.h"
#include "platform/net/URLComponents.h"
#include "weather/WeatherRequests.h"

using platform::core::Date;
using platform::core::TimeZone;
using platform::net::URLComponents;
using platform::net::URLQueryItem;
using platform::net::URLRequest;

namespace {

const std::string kBase = "https://weather.example.test/";
// 2026-12-21 12:00:00 UTC.
constexpr double kNoonUtc = 1797854400;

std::vector<URLQueryItem> items(const URLRequest& request) {
    auto parts = URLComponents::from(request.url);
    // A parse failure is reported here, but the function still has to return something, so the
    // caller gets an empty list; an at() on that list throws, which fails the test as well.
    EXPECT_TRUE(parts);
    return parts ? parts->queryItems : std::vector<URLQueryItem>{};
}

std::string pathOf(const URLRequest& request) {
    return request.url.path();
}

// Reads a request body back through the JSON decoder. Both fields are required, so a body that
// lacks one yields nothing.
struct BulkLocation {
    std::string q, custom_id;
    static bool decode(platform::json::Object& o, BulkLocation& out) {
        return o.required("q", out.q) && o.required("custom_id", out.custom_id);
    }
};
struct BulkBody {
    std::vector<BulkLocation> locations;
    static bool decode(platform::json::Object& o, BulkBody& out) {
        return o.required("locations", out.locations);
    }
};

class WeatherRequestsTest : public ::testing::Test {
  protected:
    WeatherServiceSettings settings{kBase};
    // Runs after each test, also when an ASSERT ended it early, so a zone set by one test does not
    // carry over into the next.
    void TearDown() override { TimeZone::resetDefault(); }
};

}  // namespace

TEST_F(WeatherRequestsTest, ForecastForOnePlace) {
    auto request = WeatherRequests::forecast("45.46,9.19", 10);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->httpMethod, "GET");
    EXPECT_EQ(request->timeoutInterval, 60);
    // In the encoded address the comma of the place is %2C; the item list below sees it as a comma
    // again. The order of the parameters is part of the expectation.
    EXPECT_EQ(request->url.absoluteString(),
              kBase + "forecast?access_key=" + WeatherServiceSettings::kWeatherstackKey +
                  "&query=45.46%2C9.19&forecast_days=10&hourly=1&interval=1");
    EXPECT_EQ(items(*request),
              (std::vector<URLQueryItem>{{"access_key", WeatherServiceSettings::kWeatherstackKey},
                                         {"query", "45.46,9.19"},
                                         {"forecast_days", "10"},
                                         {"hourly", "1"},
                                         {"interval", "1"}}));
}

TEST_F(WeatherRequestsTest, SeveralPlacesAreJoinedBySemicolons) {
    std::vector<WeatherRequests::Place> places = {{"45.46", "9.19"}, {"41.9", "12.5"}, {"-33.87", "151.21"}};
    EXPECT_EQ(WeatherRequests::placeQuery(places), "45.46,9.19;41.9,12.5;-33.87,151.21");
    // The type is spelled out because placeQuery also takes a single Place, and bare braces would
    // not tell which one is meant.
    EXPECT_EQ(WeatherRequests::placeQuery(std::vector<WeatherRequests::Place>{}), "");
    EXPECT_EQ(WeatherRequests::placeQuery(WeatherRequests::Place{"1", "2"}), "1,2");

    auto forecast = WeatherRequests::forecast(WeatherRequests::placeQuery(places), 3);
    ASSERT_TRUE(forecast);
    EXPECT_EQ(pathOf(*forecast), "/forecast");
    EXPECT_EQ(items(*forecast).at(1), (URLQueryItem{"query", "45.46,9.19;41.9,12.5;-33.87,151.21"}));
    EXPECT_EQ(items(*forecast).at(2), (URLQueryItem{"forecast_days", "3"}));

    auto current = WeatherRequests::current(WeatherRequests::placeQuery(places));
    ASSERT_TRUE(current);
    EXPECT_EQ(pathOf(*current), "/current");
    EXPECT_EQ(items(*current),
              (std::vector<URLQueryItem>{{"access_key", WeatherServiceSettings::kWeatherstackKey},
                                         {"query", "45.46,9.19;41.9,12.5;-33.87,151.21"}}));
}

TEST_F(WeatherRequestsTest, CallerTextsStayInsideTheirValue) {
    // Each text has a character with a meaning in an address, or one outside ASCII. If the & in
    // x&access_key=stolen got through unencoded, the request would have a third item and the size
    // check below would fail.
    for (const char* text :
         {"Rome & co", "a=b", "x&access_key=stolen", "1+1", "50%", "S\xC3\xA3o Paulo", "#top", "lat;lon"}) {
        SCOPED_TRACE(text);
        for (auto request : {WeatherRequests::searchLocation(text), WeatherRequests::current(text)}) {
            ASSERT_TRUE(request);
            auto query = items(*request);
            ASSERT_EQ(query.size(), 2u);
            EXPECT_EQ(query[0], (URLQueryItem{"access_key", WeatherServiceSettings::kWeatherstackKey}));
            EXPECT_EQ(query[1], (URLQueryItem{"query", text}));
        }
    }
    auto search = WeatherRequests::searchLocation("Rome & co=1");
    EXPECT_EQ(pathOf(*search), "/autocomplete");
    // In the encoded form a space is %20, & is %26 and = is %3D.
    EXPECT_NE(search->url.absoluteString().find("&query=Rome%20%26%20co%3D1"), std::string::npos);
    // A coordinate text cannot start another parameter either.
    auto forecast =
        WeatherRequests::forecast(WeatherRequests::placeQuery(WeatherRequests::Place{"45&days=99", "9"}), 10);
    ASSERT_TRUE(forecast);
    // Five items, as for a plain place: &days=99 stayed within query.
    EXPECT_EQ(items(*forecast).size(), 5u);
    EXPECT_EQ(items(*forecast).at(1).value, "45&days=99,9");
}

TEST_F(WeatherRequestsTest, AirQualityForOnePlace) {
    auto request = WeatherRequests::weatherApiCurrent("45.46", "9.19");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->httpMethod, "GET");
    EXPECT_EQ(pathOf(*request), "/v1/current.json");
    EXPECT_EQ(items(*request),
              (std::vector<URLQueryItem>{
                  {"key", WeatherServiceSettings::kWeatherApiKey}, {"q", "45.46,9.19"}, {"aqi", "yes"}}));
}

TEST_F(WeatherRequestsTest, BulkAirQualityPostsThePlacesWithTheirPositions) {
    std::vector<WeatherRequests::Place> places = {{"45.46", "9.19"}, {"41.9", "12.5"}, {"48.85", "2.35"}};
    auto request = WeatherRequests::weatherApiCurrentBulk(places);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->httpMethod, "POST");
    EXPECT_EQ(request->timeoutInterval, 60);
    EXPECT_EQ(pathOf(*request), "/v1/current.json");
    // Here q holds the word bulk instead of a place; the places travel in the body.
    EXPECT_EQ(items(*request),
              (std::vector<URLQueryItem>{
                  {"key", WeatherServiceSettings::kWeatherApiKey}, {"q", "bulk"}, {"aqi", "yes"}}));
    ASSERT_EQ(request->headerFields.size(), 1u);
    EXPECT_EQ(request->headerFields[0],
              (std::pair<std::string, std::string>{"Content-Type", "application/json; charset=utf-8"}));

    // The exact text is pinned, layout included. custom_id is the place's position counted from 1,
    // the same numbering by which WeatherReplies::weatherApiCurrentBulk puts the entries back.
    EXPECT_EQ(request->httpBody,
              "{\n"
              "  \"locations\": [\n"
              "    {\n"
              "      \"q\": \"45.46,9.19\",\n"
              "      \"custom_id\": \"1\"\n"
              "    },\n"
              "    {\n"
              "      \"q\": \"41.9,12.5\",\n"
              "      \"custom_id\": \"2\"\n"
              "    },\n"
              "    {\n"
              "      \"q\": \"48.85,2.35\",\n"
              "      \"custom_id\": \"3\"\n"
              "    }\n"
              "  ]\n"
              "}");
    // Texts with quotes stay JSON strings.
    auto tricky =
        platform::json::decode<BulkBody>(WeatherRequests::weatherApiCurrentBulkBody({{"4\"5", "9\\"}}));
    ASSERT_TRUE(tricky);
    // Decoded again, the quote and the backslash are unchanged. Pasted in raw, the quote would
    // have ended the JSON string early.
    EXPECT_EQ(tricky->locations.at(0).q, "4\"5,9\\");
    EXPECT_EQ(WeatherRequests::weatherApiCurrentBulkBody({}), "{\n  \"locations\": []\n}");
}

TEST_F(WeatherRequestsTest, SunAndMoonDatesArePlaceWallTimeOnAnyDevice) {
    std::vector<WeatherRequests::Place> places = {{"45.46", "9.19"}, {"40.71", "-74.0"}, {"28.6", "77.2"}};
    for (const char* zone :
         {"UTC", "Europe/Rome", "America/Los_Angeles", "Asia/Tokyo", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        TimeZone::setDefault(*TimeZone::named(zone));
        // Two offsets go with three places here: date gets one entry per offset, while length
        // counts the places and is 3.
        auto request = WeatherRequests::astro("1_6", {"2.0", "-3.5"}, places, Date{kNoonUtc});
        ASSERT_TRUE(request);
        EXPECT_EQ(pathOf(*request), "/api/1_6/astro/index.php");
        // From 12:00 UTC, an offset of 2.0 gives 14:00 and one of -3.5 gives 08:30, whatever the
        // default zone.
        EXPECT_EQ(items(*request), (std::vector<URLQueryItem>{{"date", "2026-12-21 14:00,2026-12-21 08:30"},
                                                              {"q", "45.46,9.19;40.71,-74.0;28.6,77.2"},
                                                              {"length", "3"}}));
        EXPECT_NE(request->url.absoluteString().find("date=2026-12-21%2014%3A00%2C2026-12-21%2008%3A30"),
                  std::string::npos);
    }
}

TEST_F(WeatherRequestsTest, SunAndMoonDateOfEachOffset) {
    struct Case {
        const char* offset;
        double nowUtc;
        const char* date;
    };
    // The offset is a number of hours as decimal text, so 5.75 means 5 h 45 min and 12:00 becomes
    // 17:45. For -10 the instant is 01:00 UTC on the 21st, which gives 15:00 on the 20th.
    const Case cases[] = {
        {"0", kNoonUtc, "2026-12-21 12:00"},
        {"5.5", kNoonUtc, "2026-12-21 17:30"},
        {"-4", kNoonUtc, "2026-12-21 08:00"},
        {"5.75", kNoonUtc, "2026-12-21 17:45"},
        {"13", kNoonUtc, "2026-12-22 01:00"},               // the place is already on the next day
        {"-10", kNoonUtc - 11 * 3600, "2026-12-20 15:00"},  // and here still on the previous one
        {"+05:30", kNoonUtc, "2026-12-21 12:00"},           // unreadable offsets count as 0
        {"", kNoonUtc, "2026-12-21 12:00"},
        {" 2", kNoonUtc, "2026-12-21 12:00"},
        {"nan", kNoonUtc, "2026-12-21 12:00"},
        {"inf", kNoonUtc, "2026-12-21 12:00"},
        {"1e300", kNoonUtc, "2026-12-21 12:00"},
    };
    // Rome is an hour ahead of UTC in December, so a date written in the device's zone would show
    // 13:00 for offset 0 and fail.
    TimeZone::setDefault(*TimeZone::named("Europe/Rome"));
    for (const auto& c : cases)
        EXPECT_EQ(WeatherRequests::astroDate(c.offset, Date{c.nowUtc}), c.date) << c.offset;
    // No places, no offsets: the lists are empty and the length is 0.
    auto empty = WeatherRequests::astro("1_6", {}, {}, Date{kNoonUtc});
    ASSERT_TRUE(empty);
    EXPECT_EQ(items(*empty), (std::vector<URLQueryItem>{{"date", ""}, {"q", ""}, {"length", "0"}}));
}

TEST_F(WeatherRequestsTest, SeveralDaysOfSunAndMoonWriteTheGivenInstantInUtc) {
    for (const char* zone : {"UTC", "Europe/Rome", "America/New_York"}) {
        SCOPED_TRACE(zone);
        TimeZone::setDefault(*TimeZone::named(zone));
        // The instant is 12:00 minus 4 h plus 5 min, so 08:05 UTC; a clock in New York would read
        // 03:05 and one in Rome 09:05.
        auto request =
            WeatherRequests::astroDays("1_6", Date{kNoonUtc - 4 * 3600 + 5 * 60}, {"45.46", "9.19"}, 10);
        ASSERT_TRUE(request);
        EXPECT_EQ(pathOf(*request), "/api/1_6/astro/days.php");
        EXPECT_EQ(items(*request), (std::vector<URLQueryItem>{
                                       {"date", "2026-12-21 08:05"}, {"q", "45.46,9.19"}, {"days", "10"}}));
    }
}

TEST_F(WeatherRequestsTest, AnAddressThatIsNoUrlGivesNoRequest) {
    // The bad addresses are an empty one, two with a space in them and one without a scheme.
    for (const char* base : {"", "not a url/", "https://bad host/", "weather.example.test/"}) {
        SCOPED_TRACE(base);
        // The three base settings are replaced together, so each request below is built on a bad
        // address.
        WeatherServiceSettings::set("WEATHERSTACK_BASE_URL", base);
        WeatherServiceSettings::set("WEATHERAPI_BASE_URL", base);
        WeatherServiceSettings::set("BACKEND_BASE_URL", base);
        EXPECT_FALSE(WeatherRequests::forecast("1,2", 10));
        EXPECT_FALSE(WeatherRequests::current("1,2"));
        EXPECT_FALSE(WeatherRequests::searchLocation("Rome"));
        EXPECT_FALSE(WeatherRequests::weatherApiCurrent("1", "2"));
        EXPECT_FALSE(WeatherRequests::weatherApiCurrentBulk({{"1", "2"}}));
        EXPECT_FALSE(WeatherRequests::astro("1_6", {"0"}, {{"1", "2"}}, Date{kNoonUtc}));
        EXPECT_FALSE(WeatherRequests::astroDays("1_6", Date{kNoonUtc}, {"1", "2"}, 10));
    }
}
