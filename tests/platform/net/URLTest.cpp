#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/URL.h"

using platform::net::URL;

TEST(URLTest, ParsesWellFormedAddressesIntoTheirParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        std::optional<int> port;
        const char* path;
        std::optional<std::string> query;
    };
    const Case cases[] = {
        {"https://api.example.com/v1/current.json?key=abc&q=45.46,9.19&aqi=yes", "https", "api.example.com",
         std::nullopt, "/v1/current.json", "key=abc&q=45.46,9.19&aqi=yes"},
        {"http://127.0.0.1:8765/api/1_7/login.php", "http", "127.0.0.1", 8765, "/api/1_7/login.php",
         std::nullopt},
        {"https://h.example/api/1_6/astro/"
         "index.php?date=2024-05-01%2014:30,2024-05-01%2009:30&q=1,2;3,4&length=2",
         "https", "h.example", std::nullopt, "/api/1_6/astro/index.php",
         "date=2024-05-01%2014:30,2024-05-01%2009:30&q=1,2;3,4&length=2"},
        {"HTTPS://Example.COM", "https", "Example.COM", std::nullopt, "", std::nullopt},
        {"http://[::1]:80/x?", "http", "[::1]", 80, "/x", ""},
        {"http://user:pw@host/", "http", "host", std::nullopt, "/", std::nullopt},
        {"stratovane://twilight", "stratovane", "twilight", std::nullopt, "", std::nullopt},
        {"com.quillmoss.Stratovane://load_widget", "com.quillmoss.stratovane", "load_widget", std::nullopt,
         "", std::nullopt},
        {"mailto:someone@example.com", "mailto", "", std::nullopt, "someone@example.com", std::nullopt},
        {"http://host:/p", "http", "host", std::nullopt, "/p", std::nullopt},
    };
    for (const Case& c : cases) {
        auto url = URL::parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
    }
    auto withFragment = URL::parse("https://h/p?q=1#top");
    ASSERT_TRUE(withFragment);
    EXPECT_EQ(withFragment->fragment(), "top");
    EXPECT_EQ(withFragment->query(), "q=1");
}

TEST(URLTest, RejectsAddressesThatDoNotParse) {
    const char* junk[] = {
        "",
        "not a url",
        "api.example.com/v1",  // no scheme
        "/relative/path",
        "://host/",
        "1http://host/",
        "ht tp://host/",
        "https://host/a b",  // blank
        "https://host/?q=a b",
        "https://host/?q=é",  // raw non-ASCII
        "https://host/?q=<x>",
        "https://host/?q=\"x\"",
        "https://host/?q=a|b",
        "https://host/?q=%",  // broken escapes
        "https://host/?q=%zz",
        "https://host/%4",
        "https://ho st/",
        "https://host:99999/",  // port out of range
        "https://host:12ab/",
        "https://host:-1/",
        "https:///path",  // http(s) without a host
        "http:",
        "https://[::1/",
        "https://[notip]/",
        "https://host/\n",
        "https://host/#a#b",
        "https://a@b@c/",
    };
    for (const char* text : junk) {
        EXPECT_FALSE(URL::parse(text)) << '"' << text << '"';
    }
    // Bytes that are not text at all.
    EXPECT_FALSE(URL::parse(std::string("https://host/\0x", 15)));
    EXPECT_FALSE(URL::parse(std::string("https://host/\xff")));
}
