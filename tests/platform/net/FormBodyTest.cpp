#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "NetTestSupport.h"
#include "platform/net/FormBody.h"
#include "platform/net/URLComponents.h"
#include "support/LoopbackHttpServer.h"

using platform::net::FormBody;
using platform::net::URL;
using platform::net::URLComponents;
using platform::net::URLRequest;
using platform::net::URLSession;

TEST(FormBodyTest, JoinsPairsInOrderWithoutLeadingOrTrailingSeparators) {
    EXPECT_EQ(FormBody().addInteger("id_user", 42).text(), "id_user=42");
    EXPECT_EQ(FormBody().addInteger("id_user", -1).text(), "id_user=-1");
    EXPECT_EQ(FormBody().text(), "");

    std::vector<std::int64_t> ids{4, 8, 15};
    FormBody form;
    form.addInteger("id_user", 7)
        .addIntegerList("id_components", ids)
        .addText("city", "Reggio nell'Emilia")
        .addNumber("utc_offset", 2.0)
        .addText("empty", "");
    EXPECT_EQ(form.text(),
              "id_user=7&id_components=4,8,15&city=Reggio%20nell%27Emilia&utc_offset=2.0&empty=");
}

TEST(FormBodyTest, NumbersAreShortestRoundTripWithPointOrExponent) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-3.5, "-3.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {45.4642, "45.4642"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1e-5, "1e-05"},
        {0.0001, "0.0001"},
        {5.5e-7, "5.5e-07"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        std::string text = FormBody::formatNumber(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
    }
    EXPECT_EQ(FormBody::formatNumber(std::nan("")), "nan");
}

// Awkward texts reach a real form decoder (the server's) as exactly the one
// value of their key, in a form body and in a query.
TEST(FormBodyTest, ValuesArriveAsTheOneValueOfTheirKey) {
    const std::vector<std::string> awkward = {
        "a&b=c", "1+1=2", "100%", "two  blanks ", "é", "日本", "x&id_user=1", "-._~", "",
    };
    testing_support::LoopbackHttpServer http;
    http.server().Post("/form", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    http.server().Get("/query", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    http.start();
    URLSession session;

    FormBody form;
    for (std::size_t i = 0; i < awkward.size(); ++i) form.addText("k" + std::to_string(i), awkward[i]);
    form.addText("key with & and =", "v");
    URLRequest post(*URL::parse(http.url("/form")));
    post.httpMethod = "POST";
    post.httpBody = form.text();
    ASSERT_TRUE(net_test::load(session, post));

    URLComponents parts = *URLComponents::from(*URL::parse(http.url("/query")));
    for (std::size_t i = 0; i < awkward.size(); ++i)
        parts.queryItems.push_back({"k" + std::to_string(i), awkward[i]});
    parts.queryItems.push_back({"key with & and =", "v"});
    auto url = parts.url();
    ASSERT_TRUE(url) << parts.string();
    ASSERT_TRUE(net_test::load(session, URLRequest(*url)));

    auto requests = http.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.params.size(), awkward.size() + 1);
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            std::string key = "k" + std::to_string(i);
            ASSERT_EQ(request.params.count(key), 1u) << key;
            EXPECT_EQ(request.params.find(key)->second, awkward[i]) << key;
        }
        ASSERT_EQ(request.params.count("key with & and ="), 1u);
        EXPECT_EQ(request.params.find("key with & and =")->second, "v");
    }
}
