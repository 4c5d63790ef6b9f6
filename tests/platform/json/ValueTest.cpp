#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.h"
#include "platform/json/Value.h"

namespace {

using platform::json::Value;
namespace json = platform::json;

TEST(Value, WritesScalars) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {Value(), "null"},
        {Value(nullptr), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(0), "0"},
        {Value(-42), "-42"},
        {Value(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Value(std::uint32_t{4000000000u}), "4000000000"},
        {Value(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Value(std::size_t{3}), "3"},
        {Value('x'), "\"x\""},
        {Value(0.1), "0.1"},
        {Value(100.0), "100"},
        {Value(-2.5), "-2.5"},
        {Value(1e21), "1e+21"},
        {Value(5e-324), "5e-324"},
        {Value(1.0 / 3.0), "0.3333333333333333"},
        {Value(0.5f), "0.5"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value("text"), "\"text\""},
        {Value(std::string_view("view")), "\"view\""},
        {Value(std::optional<int>()), "null"},
        {Value(std::optional<int>(3)), "3"},
        {Value(std::optional<std::string>("x")), "\"x\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.compact(), c.text);
}

TEST(Value, DoublesReadBackExactly) {
    for (double number : {0.1, 1.0 / 3.0, 45.4642, 9.19, -1e-300, 1.7976931348623157e308, 123456789.125}) {
        auto back = json::decode<double>(Value(number).compact());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, number);
    }
}

TEST(Value, EscapesStrings) {
    struct Case {
        std::string text;
        const char* written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b", R"("a\"b")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nfeed\r\ttab\b\f", R"("line\nfeed\r\ttab\b\f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"a/b", R"("a/b")"},
        {"Zürich – 東京 ☀️", "\"Zürich – 東京 ☀️\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        std::string written = Value(c.text).compact();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(json::decode<std::string>(written), c.text) << "reads back";
    }
    EXPECT_EQ(Value::object().set("quo\"te\n", 1).compact(), R"({"quo\"te\n":1})");
}

TEST(Value, ObjectsKeepInsertionOrder) {
    Value object = Value::object();
    object.set("z", 1).set("a", 2).set("m", 3);
    EXPECT_EQ(object.compact(), R"({"z":1,"a":2,"m":3})");
    object.set("a", "replaced");
    EXPECT_EQ(object.compact(), R"({"z":1,"a":"replaced","m":3})");
}

TEST(Value, BuildsNestedValues) {
    Value place = Value::object();
    place.set("q", "45.46,9.19").set("custom_id", "1");
    Value body = Value::object();
    body.set("locations", Value::array().push(place).push(Value::object()));
    body.set("ids", Value::array(std::vector<std::int64_t>{3, 1, 2}));
    body.set("none", Value::array());
    EXPECT_EQ(body.compact(),
              R"({"locations":[{"q":"45.46,9.19","custom_id":"1"},{}],"ids":[3,1,2],"none":[]})");

    Value grown;  // null turns into a container on first use
    grown.push(1);
    EXPECT_EQ(grown.kind(), Value::Kind::array);
    Value keyed;
    keyed.set("k", Value());
    EXPECT_EQ(keyed.compact(), R"({"k":null})");
}

TEST(Value, PrettyForm) {
    Value body = Value::object();
    body.set("name", "Rome").set("days", Value::array().push(1).push(Value::object().set("x", true)));
    body.set("empty", Value::object()).set("list", Value::array());
    EXPECT_EQ(body.pretty(),
              "{\n"
              "  \"name\": \"Rome\",\n"
              "  \"days\": [\n"
              "    1,\n"
              "    {\n"
              "      \"x\": true\n"
              "    }\n"
              "  ],\n"
              "  \"empty\": {},\n"
              "  \"list\": []\n"
              "}");
    EXPECT_EQ(Value::array().pretty(), "[]");
    EXPECT_EQ(Value(3).pretty(), "3");
}

// A numeric punctuation that writes a decimal comma, as an Italian locale does.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Value, NumbersIgnoreTheProcessLocale) {
    const std::string expected = R"({"lat":45.4642,"big":1234567.5,"n":1234567})";
    auto write = [] {
        return Value::object().set("lat", 45.4642).set("big", 1234567.5).set("n", 1234567).compact();
    };

    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(write(), expected);
    std::locale::global(previous);

    std::string previousC = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr) {
        EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
        EXPECT_EQ(write(), expected);
        EXPECT_EQ(json::decode<double>("45.4642"), 45.4642);
    } else {
        ADD_FAILURE() << "locale it_IT.UTF-8 is not installed (Debian package locales-all)";
    }
    std::setlocale(LC_ALL, previousC.c_str());
}

}  // namespace
