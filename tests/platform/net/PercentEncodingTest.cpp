#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/net/PercentEncoding.h"

using platform::net::joinIntegers;
using platform::net::percentDecode;
using platform::net::percentEncode;

TEST(PercentEncodingTest, EncodesEveryByteButTheUnreservedOnes) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"&", "%26"},
        {"=", "%3D"},
        {"+", "%2B"},
        {"%", "%25"},
        {" ", "%20"},
        {"é", "%C3%A9"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"ABCXYZabcxyz0189-._~", "ABCXYZabcxyz0189-._~"},
        {"a b&c=d+e%f", "a%20b%26c%3Dd%2Be%25f"},
        {"45.46,9.19", "45.46%2C9.19"},
        {"/?#[]@!$'()*;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%3B%3A"},
        {"\n\t\x7f", "%0A%09%7F"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(percentDecode(c.encoded), c.text) << c.encoded;
    }
}

TEST(PercentEncodingTest, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    std::string encoded = percentEncode(all);
    EXPECT_EQ(
        encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
        std::string::npos);
    EXPECT_EQ(percentDecode(encoded), all);
}

TEST(PercentEncodingTest, DecodingRejectsBrokenEscapesAndKeepsPlus) {
    for (const char* broken : {"%", "%2", "a%G0", "%%", "abc%4"}) {
        EXPECT_FALSE(percentDecode(broken)) << broken;
    }
    EXPECT_EQ(percentDecode("a+b%2b"), "a+b+");
}

TEST(PercentEncodingTest, JoinsIntegersWithLiteralCommas) {
    EXPECT_EQ(joinIntegers(std::vector<std::int64_t>{1, 2, 3}), "1,2,3");
    EXPECT_EQ(joinIntegers(std::vector<std::int64_t>{-7}), "-7");
    EXPECT_EQ(joinIntegers(std::vector<std::int64_t>{}), "");
    EXPECT_EQ(joinIntegers(std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0}),
              "-9223372036854775808,0");
}
