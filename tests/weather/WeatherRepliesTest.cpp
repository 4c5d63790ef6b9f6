/*
 * Checks the step from a reply body to lists of values. The forecast and current forms give
 * parallel lists, where one index stands for one place, and the days inside a forecast come sorted
 * by epoch. In a list of places a failing element leaves an empty slot, so the indexes after it
 * still fit. Bulk air quality is placed by custom_id instead of by reply order. The helpers write
 * recognisable numbers into the replies, and the tests read them back to see which element landed
 * where.
 */
#include <gtest/gtest.h>

#include "weather/WeatherReplies.h"

namespace {

// An empty epoch leaves the date_epoch member out; "0" writes it, and such a day is kept.
std::string day(const std::string& date, const std::string& epoch) {
    std::string text = R"({"date": ")" + date + "\"";
    if (!epoch.empty()) text += R"(, "date_epoch": )" + epoch;
    return text + "}";
}

// lat is used twice, as the temperature number and as the latitude text, so both can be matched to
// one place: "20" gives temperature 20 and lat "20".
std::string forecastReply(const std::vector<std::pair<std::string, std::string>>& days,
                          const std::string& lat = "1") {
    std::string members;
    int i = 0;
    for (const auto& [date, epoch] : days) {
        if (!members.empty()) members += ",";
        // The members are named m0, m1 and so on, so two days with the same date or epoch stay
        // separate members. These names say nothing about the date, so the order has to come from
        // date_epoch.
        members += "\"m" + std::to_string(i++) + "\": " + day(date, epoch);
    }
    return R"({"current": {"temperature": )" + lat + R"(}, "forecast": {)" + members +
           R"(}, "location": {"lat": ")" + lat + "\"}}";
}

std::vector<std::string> dates(const Forecast& forecast) {
    std::vector<std::string> out;
    // A day without a date shows as ?, which keeps the list as long as forecast.days.
    for (const auto& d : forecast.days) out.push_back(d.date.value_or("?"));
    return out;
}

// customIdMember brings its own trailing comma, or is empty. index goes into both the place name
// and the co value, independent of the id, so a test can see which entry filled a slot.
std::string bulkEntry(const std::string& customIdMember, int index) {
    return R"({"query": {)" + customIdMember + R"( "location": {"name": "place )" + std::to_string(index) +
           R"("}, "current": {"air_quality": {"co": )" + std::to_string(index) +
           R"(, "no2": 0, "o3": 0, "so2": 0, "pm2_5": 0, "pm10": 0, "us-epa-index": 1, "gb-defra-index": 1}}}})";
}

// The "co" of each slot, -1 for an empty one.
std::vector<int> slots(const WeatherReplies::AirQuality& values) {
    std::vector<int> out;
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(values.location.size(), values.current.size());
    for (std::size_t i = 0; i < values.current.size(); ++i) {
        // An entry fills its slot in both lists or in neither.
        EXPECT_EQ(values.current[i].has_value(), values.location[i].has_value());
        // -1 cannot clash with a filled slot, because the entries compared through this helper
        // carry co values from 1 to 9.
        out.push_back(values.current[i] ? static_cast<int>(*values.current[i]->air_quality.co) : -1);
    }
    return out;
}

}  // namespace

TEST(WeatherRepliesTest, ForecastDaysComeInEpochOrderEachOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> days;
        std::vector<std::string> expected;
    };
    // With equal epochs the reply order decides: b at 200, a1 at 100 and a2 at 100 give a1, a2, b.
    // Picking each day by searching for its epoch would find a1 twice and lose a2.
    const Case cases[] = {
        {"shuffled", {{"3 May", "300"}, {"1 May", "100"}, {"2 May", "200"}}, {"1 May", "2 May", "3 May"}},
        {"a day without epoch is left out",
         {{"2 May", "200"}, {"none", ""}, {"1 May", "100"}},
         {"1 May", "2 May"}},
        {"days sharing an epoch appear once each, in reply order",
         {{"b", "200"}, {"a1", "100"}, {"a2", "100"}},
         {"a1", "a2", "b"}},
        {"negative and zero epochs", {{"zero", "0"}, {"minus", "-86400"}}, {"minus", "zero"}},
        {"no days", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto one = WeatherReplies::forecastArr(forecastReply(c.days));
        ASSERT_TRUE(one);
        ASSERT_EQ(one->forecast.size(), 1u);
        EXPECT_EQ(dates(one->forecast[0]), c.expected);
    }
}

TEST(WeatherRepliesTest, ListFormsKeepPlaceOrder) {
    auto forecast =
        WeatherReplies::forecastArrMulti("[" + forecastReply({{"2", "2"}, {"1", "1"}}, "10") + "," +
                                         forecastReply({{"b", "9"}, {"a", "8"}}, "20") + "]");
    ASSERT_TRUE(forecast);
    ASSERT_EQ(forecast->current.size(), 2u);
    EXPECT_EQ(forecast->current[0].temperature, 10.0);
    EXPECT_EQ(forecast->location[1].lat, "20");
    // Sorting works inside each place: 2, 1 becomes 1, 2 and b, a becomes a, b, without days
    // crossing from one place to the other.
    EXPECT_EQ(dates(forecast->forecast[0]), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(dates(forecast->forecast[1]), (std::vector<std::string>{"a", "b"}));

    auto none = WeatherReplies::forecastArrMulti("[]");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->current.empty() && none->forecast.empty() && none->location.empty());
    // A list form answered by one object, and one form answered by a list, give nothing.
    EXPECT_FALSE(WeatherReplies::forecastArrMulti(forecastReply({})));
    EXPECT_FALSE(WeatherReplies::forecastArr("[" + forecastReply({}) + "]"));

    auto current = WeatherReplies::currentArrMulti(
        R"([{"current": {"temperature": 1}, "location": {"lat": "a"}}, {"current": {}, "location": {"lat": "b"}}])");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->current[0].temperature, 1.0);
    EXPECT_FALSE(current->current[1].temperature);
    EXPECT_EQ(current->location[1].lat, "b");
    EXPECT_FALSE(WeatherReplies::currentArrMulti(R"({"current": {}, "location": {}})"));
    auto single = WeatherReplies::currentArr(R"({"current": {"temperature": 3}, "location": {}})");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->current.size(), 1u);
    EXPECT_EQ(WeatherReplies::current(R"({"current": {"temperature": 3}, "location": {}})")->temperature,
              3.0);
    // A location is required even though this form returns just the current part.
    EXPECT_FALSE(WeatherReplies::current(R"({"current": {"temperature": 3}})"));
}

// The service answers a place it cannot serve (a missing query, say) with its error object in
// that place's slot: the other places still come, and the slot holds nothing.
TEST(WeatherRepliesTest, AnElementThatFailsLeavesItsSlotEmptyAndTheOthersCome) {
    const std::string error =
        R"({"success": false, "error": {"code": 601, "type": "missing_query", "info": "no place"}})";
    const std::string good = forecastReply({{"1 May", "100"}}, "20");
    struct Case {
        const char* name;
        std::string body;
        std::vector<double> temperatures;  // -1 for an empty slot
    };
    // The element with "warm" also has a forecast and a location, so the text temperature is the
    // single reason for its failure in both list forms.
    const Case cases[] = {
        {"an error object first", "[" + error + "," + good + "]", {-1, 20}},
        {"an error object between", "[" + good + "," + error + "," + good + "]", {20, -1, 20}},
        {"a bad value in one place",
         "[" + good + R"(, {"current": {"temperature": "warm"}, "forecast": {},)" + R"( "location": {}}])",
         {20, -1}},
        {"no object at all", "[" + good + ", null, 7]", {20, -1, -1}},
        {"only errors", "[" + error + "," + error + "]", {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto current = WeatherReplies::currentArrMulti(c.body);
        auto forecast = WeatherReplies::forecastArrMulti(c.body);
        ASSERT_TRUE(current);
        ASSERT_TRUE(forecast);
        // The lengths are checked before the loop indexes the five lists. A failed element counts
        // too, so index i remains the position of the place.
        ASSERT_EQ(current->current.size(), c.temperatures.size());
        ASSERT_EQ(current->location.size(), c.temperatures.size());
        ASSERT_EQ(forecast->current.size(), c.temperatures.size());
        ASSERT_EQ(forecast->forecast.size(), c.temperatures.size());
        ASSERT_EQ(forecast->location.size(), c.temperatures.size());
        for (std::size_t i = 0; i < c.temperatures.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.temperatures[i] < 0) {
                EXPECT_EQ(current->current[i], Current::empty());
                EXPECT_EQ(current->location[i], Location{});
                EXPECT_EQ(forecast->current[i], Current::empty());
                EXPECT_TRUE(forecast->forecast[i].days.empty());
                EXPECT_EQ(forecast->location[i], Location{});
            } else {
                EXPECT_EQ(current->current[i].temperature, c.temperatures[i]);
                EXPECT_EQ(current->location[i].lat, "20");
                EXPECT_EQ(forecast->current[i].temperature, c.temperatures[i]);
                EXPECT_EQ(dates(forecast->forecast[i]), std::vector<std::string>{"1 May"});
            }
        }
    }
    // The whole reply one error object is still no reply at all.
    EXPECT_FALSE(WeatherReplies::currentArrMulti(error));
    EXPECT_FALSE(WeatherReplies::forecastArrMulti(error));
}

TEST(WeatherRepliesTest, BulkEntriesGoBackToTheirPlaces) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::size_t places;
        std::vector<int> expected;  // co of each place's slot, -1 empty
    };
    // custom_id counts from 1, so "3" fills index 2. With two places, "0" and "4" are out of
    // range, and "x" and " 2" are not accepted as numbers; these entries are dropped without
    // failing the reply.
    const Case cases[] = {
        {"reply order 3, 1, 2",
         {bulkEntry(R"("custom_id": "3",)", 3), bulkEntry(R"("custom_id": "1",)", 1),
          bulkEntry(R"("custom_id": "2",)", 2)},
         3,
         {1, 2, 3}},
        {"an entry without id leaves its place empty",
         {bulkEntry(R"("custom_id": "1",)", 1), bulkEntry("", 9), bulkEntry(R"("custom_id": "3",)", 3)},
         3,
         {1, -1, 3}},
        {"ids that are no position are dropped",
         {bulkEntry(R"("custom_id": "0",)", 7), bulkEntry(R"("custom_id": "4",)", 8),
          bulkEntry(R"("custom_id": "x",)", 9), bulkEntry(R"("custom_id": " 2",)", 6),
          bulkEntry(R"("custom_id": "2",)", 2)},
         2,
         {-1, 2}},
        {"the first of two entries with one id wins",
         {bulkEntry(R"("custom_id": "1",)", 1), bulkEntry(R"("custom_id": "1",)", 5)},
         2,
         {1, -1}},
        {"no entries", {}, 2, {-1, -1}},
        {"no places", {bulkEntry(R"("custom_id": "1",)", 1)}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = R"({"bulk": [)";
        for (std::size_t i = 0; i < c.entries.size(); ++i) body += (i ? "," : "") + c.entries[i];
        body += "]}";
        // places fixes the length of the result, however many entries arrive: two entries with id
        // 1 and two places give {1, -1}.
        auto values = WeatherReplies::weatherApiCurrentBulk(body, c.places);
        ASSERT_TRUE(values);
        EXPECT_EQ(slots(*values), c.expected);
    }
    auto values = WeatherReplies::weatherApiCurrentBulk(
        R"({"bulk": [)" + bulkEntry(R"("custom_id": "1",)", 4) + "]}", 1);
    // The entry built with index 4 lands in slot 0 because its custom_id is "1"; the 4 shows up
    // just in its contents.
    EXPECT_EQ(values->location[0]->name, "place 4");
    // Text that is no position is dropped above, but a custom_id of the wrong JSON type refuses
    // the whole reply.
    EXPECT_FALSE(WeatherReplies::weatherApiCurrentBulk(
        R"({"bulk": [)" + bulkEntry(R"("custom_id": 1,)", 1) + "]}", 1));
}

TEST(WeatherRepliesTest, SunAndMoonListsInReplyOrder) {
    auto astro =
        WeatherReplies::astro(R"([{"astro": {"sunrise": "07:01"}}, {"astro": {"sunrise": "07:02"}}])");
    ASSERT_TRUE(astro);
    ASSERT_EQ(astro->size(), 2u);
    EXPECT_EQ((*astro)[1].sunrise, "07:02");
    EXPECT_TRUE(WeatherReplies::astro("[]")->empty());
    // A single object in place of the list gives nothing, though it would be fine as an element.
    EXPECT_FALSE(WeatherReplies::astro(R"({"astro": {}})"));

    auto days =
        WeatherReplies::astroDays(R"([{"date": "2026-12-21 00:00:00"}, {"date": "2026-12-22 00:00:00"}])");
    ASSERT_TRUE(days);
    EXPECT_EQ(days->at(1).date, "2026-12-22 00:00:00");
    EXPECT_FALSE(WeatherReplies::astroDays(R"({"days": []})"));
}
