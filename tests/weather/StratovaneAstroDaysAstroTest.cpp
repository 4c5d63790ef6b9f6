#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/StratovaneAstroDaysAstro.h"

using platform::json::decode;

namespace {

std::string days(int count, const std::string& fifth = "") {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        if (i == 4 && !fifth.empty()) {
            text += fifth;
            continue;
        }
        text += R"({"date": "2026-12-)" + std::to_string(21 + i) +
                R"( 00:00:00", "sunrise": "07:59", "moon_phase": "0.3", "always_up": 0})";
    }
    return text + "]";
}

}  // namespace

TEST(StratovaneAstroDaysAstroTest, DecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const StratovaneAstroDays&)> check;  // empty: the reply must fail
    };
    const std::vector<Case> cases = {
        {"an empty day has every field absent", "[{}]",
         [](const StratovaneAstroDays& r) { EXPECT_EQ(r.at(0), StratovaneAstroDaysAstro{}); }},
        {"a day with its date only", R"([{"date": "2026-12-21 00:00:00"}])",
         [](const StratovaneAstroDays& r) {
             StratovaneAstroDaysAstro expected;
             expected.date = "2026-12-21 00:00:00";
             EXPECT_EQ(r.at(0), expected);
         }},
        {"ten days in day order", days(10),
         [](const StratovaneAstroDays& r) {
             ASSERT_EQ(r.size(), 10u);
             EXPECT_EQ(r[0].date, "2026-12-21 00:00:00");
             EXPECT_EQ(r[9].date, "2026-12-30 00:00:00");
             EXPECT_EQ(r[3].moon_phase, "0.3");
         }},
        {"null date is absent, the rest decodes", R"([{"date": null, "sunset": "16:42"}])",
         [](const StratovaneAstroDays& r) {
             EXPECT_FALSE(r.at(0).date);
             EXPECT_EQ(r.at(0).sunset, "16:42");
         }},
        {"an empty array", "[]", [](const StratovaneAstroDays& r) { EXPECT_TRUE(r.empty()); }},
        {"moon_phase as a number in the fifth day fails all", days(10, R"({"moon_phase": 0.3})"), nullptr},
        {"date as a number fails", R"([{"date": 20261221}])", nullptr},
        {"always_down as a string fails", R"([{"always_down": "0"}])", nullptr},
        {"days wrapped in an object fail", R"({"astro": [{}]})", nullptr},
        {"an element that is no object fails", R"([{}, "day"])", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode<StratovaneAstroDays>(c.body);
        if (c.check) {
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}
