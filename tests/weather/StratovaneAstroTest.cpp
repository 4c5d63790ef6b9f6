#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/StratovaneAstro.h"

using platform::json::decode;

namespace {

std::string reply(const std::string& astro) {
    return R"([{"astro": )" + astro + "}]";
}

}  // namespace

TEST(StratovaneAstroTest, DecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const std::vector<StratovaneAstro>&)> check;  // empty: the reply must fail
    };
    const std::vector<Case> cases = {
        {"empty astro gives every field absent", reply("{}"),
         [](const std::vector<StratovaneAstro>& r) { EXPECT_EQ(r.at(0).astro, StratovaneAstroAstro{}); }},
        {"texts and flags",
         reply(R"({"sunrise": "07:59", "sunset": "-1", "solarNoon": "12:14", "nadir": "00:14",
                   "moon_distance": "384400.52", "moon_fraction": "63.2", "moon_phase": "0.31",
                   "altitude_deg": "12.5", "moon_rise": "", "always_up": 0, "always_down": 1, "date": "2026-12-21"})"),
         [](const std::vector<StratovaneAstro>& r) {
             const auto& a = r.at(0).astro;
             EXPECT_EQ(a.sunrise, "07:59");
             EXPECT_EQ(a.sunset, "-1");
             EXPECT_EQ(a.moon_distance, "384400.52");
             EXPECT_EQ(a.moon_rise, "");
             EXPECT_EQ(a.altitude_deg, "12.5");
             EXPECT_EQ(a.always_up, 0);
             EXPECT_EQ(a.always_down, 1);
             EXPECT_FALSE(a.dawn);
         }},
        {"null sunrise is absent", reply(R"({"sunrise": null})"),
         [](const std::vector<StratovaneAstro>& r) { EXPECT_FALSE(r.at(0).astro.sunrise); }},
        {"three places keep reply order",
         R"([{"astro": {"sunrise": "07:01"}}, {"astro": {"sunrise": "07:02"}}, {"astro": {"sunrise": "07:03"}}])",
         [](const std::vector<StratovaneAstro>& r) {
             ASSERT_EQ(r.size(), 3u);
             EXPECT_EQ(r[0].astro.sunrise, "07:01");
             EXPECT_EQ(r[2].astro.sunrise, "07:03");
         }},
        {"an empty array", "[]", [](const std::vector<StratovaneAstro>& r) { EXPECT_TRUE(r.empty()); }},
        {"always_up as true fails", reply(R"({"always_up": true})"), nullptr},
        {"always_up as text fails", reply(R"({"always_up": "1"})"), nullptr},
        {"always_up with a fraction fails", reply(R"({"always_up": 1.5})"), nullptr},
        {"moon_distance as a number fails", reply(R"({"moon_distance": 384400})"), nullptr},
        {"sunset as an array fails", reply(R"({"sunset": []})"), nullptr},
        {"an element without astro fails even beside sound ones", R"([{"astro": {}}, {"date": "x"}])",
         nullptr},
        {"astro null fails", R"([{"astro": {}}, {"astro": null}])", nullptr},
        {"a top-level object fails", R"({"astro": {}})", nullptr},
        {"no JSON fails", "Internal Server Error", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode<std::vector<StratovaneAstro>>(c.body);
        if (c.check) {
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}
