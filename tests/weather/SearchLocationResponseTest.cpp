#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/SearchLocationResponse.h"

using platform::json::decode;

TEST(SearchLocationResponseTest, DecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const SearchLocationResponse&)> check;  // empty: the reply must fail
    };
    const std::vector<Case> cases = {
        {"empty request and no hits", R"({"request": {}, "results": []})",
         [](const SearchLocationResponse& r) {
             EXPECT_FALSE(r.request.query);
             EXPECT_FALSE(r.request.results);
             EXPECT_TRUE(r.results.empty());
         }},
        {"hits with their texts",
         R"({"request": {"query": "Mil", "results": 3}, "results": [
              {"name": "Milan", "country": "Italy", "region": "Lombardy", "lat": "45.467", "lon": "9.200",
               "timezone_id": "Europe/Rome", "utc_offset": "1.0", "id": 7},
              {"name": "Milano Marittima"}]})",
         [](const SearchLocationResponse& r) {
             EXPECT_EQ(r.request.query, "Mil");
             EXPECT_EQ(r.request.results, 3);
             ASSERT_EQ(r.results.size(), 2u);
             EXPECT_EQ(r.results[0].lat, "45.467");
             EXPECT_EQ(r.results[0].utc_offset, "1.0");
             EXPECT_FALSE(r.results[1].country);
         }},
        {"a hit with a numeric latitude fails", R"({"request": {}, "results": [{"lat": 45.4}]})", nullptr},
        {"a count with a fraction fails", R"({"request": {"results": 1.5}, "results": []})", nullptr},
        {"the service's error object fails", R"({"success": false, "error": {"code": 615}})", nullptr},
        {"results missing fails", R"({"request": {}})", nullptr},
        {"request null fails", R"({"request": null, "results": []})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode<SearchLocationResponse>(c.body);
        if (c.check) {
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}

TEST(SearchLocationResponseTest, EqualHitsAreOneIdentity) {
    ResultsSearchLocationResponse a{"Italy", "45.4", "9.1", "Milan", "Lombardy", "Europe/Rome", "1"};
    auto b = a;
    auto c = a;
    c.region.reset();
    std::unordered_set<ResultsSearchLocationResponse> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_NE(a, c);
    auto d = c;
    d.region = "";
    EXPECT_NE(c, d);  // absent equals only absent
}
