#include <gtest/gtest.h>

#include "platform/net/URLComponents.h"

using platform::net::URL;
using platform::net::URLComponents;
using platform::net::URLQueryItem;

TEST(URLComponentsTest, BuildsAddressWithEncodedQueryItems) {
    URLComponents parts;
    parts.scheme = "https";
    parts.host = "api.example.com";
    parts.path = "/autocomplete";
    parts.queryItems = {{"access_key", "0123abc"}, {"query", "São Paulo & co=1+1"}, {"flag", std::nullopt}};
    EXPECT_EQ(
        parts.string(),
        "https://api.example.com/autocomplete?access_key=0123abc&query=S%C3%A3o%20Paulo%20%26%20co%3D1%2B1"
        "&flag");
    auto url = parts.url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), parts.string());

    parts.port = 8080;
    parts.path = "v1/a b?#";
    parts.queryItems.clear();
    EXPECT_EQ(parts.string(), "https://api.example.com:8080/v1/a%20b%3F%23");
    EXPECT_TRUE(parts.url());
}

TEST(URLComponentsTest, InvalidPartsGiveNoURL) {
    struct Case {
        const char* scheme;
        const char* host;
        std::optional<int> port;
    };
    const Case cases[] = {
        {"https", "", std::nullopt},
        {"https", "host/evil", std::nullopt},
        {"https", "host?x", std::nullopt},
        {"https", "ho st", std::nullopt},
        {"https", "host:1", std::nullopt},
        {"https", "host", 70000},
        {"https", "host", -1},
        {"", "host", std::nullopt},
        {"9x", "host", std::nullopt},
    };
    for (const Case& c : cases) {
        URLComponents parts;
        parts.scheme = c.scheme;
        parts.host = c.host;
        parts.port = c.port;
        EXPECT_FALSE(parts.url()) << parts.string();
    }
}

TEST(URLComponentsTest, ReadsThePartsOfAURLBack) {
    auto url = URL::parse("http://127.0.0.1:9/p%20q?a=1&b=x%26y&c&d=&e=1+2");
    ASSERT_TRUE(url);
    auto parts = URLComponents::from(*url);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "http");
    EXPECT_EQ(parts->host, "127.0.0.1");
    EXPECT_EQ(parts->port, 9);
    EXPECT_EQ(parts->path, "/p q");
    std::vector<URLQueryItem> expected = {
        {"a", "1"}, {"b", "x&y"}, {"c", std::nullopt}, {"d", ""}, {"e", "1+2"}};
    EXPECT_EQ(parts->queryItems, expected);
    // Built again, the values keep their keys.
    EXPECT_EQ(parts->string(), "http://127.0.0.1:9/p%20q?a=1&b=x%26y&c&d=&e=1%2B2");
}
