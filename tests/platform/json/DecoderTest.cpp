#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/json/Decoder.h"

namespace {

using platform::json::DecodeError;
using platform::json::Object;
namespace json = platform::json;

// A record with one field of each kind, all optional.
struct Fields {
    std::optional<std::string> text;
    std::optional<std::int64_t> integer;
    std::optional<std::int32_t> int32;
    std::optional<std::uint8_t> uint8;
    std::optional<double> real;
    std::optional<float> single;
    std::optional<bool> flag;
    std::optional<std::vector<std::int64_t>> integers;
    std::optional<std::vector<std::optional<std::int64_t>>> gaps;

    static bool decode(Object& o, Fields& out) {
        return o.optional("text", out.text) && o.optional("integer", out.integer) &&
               o.optional("int32", out.int32) && o.optional("uint8", out.uint8) &&
               o.optional("real", out.real) && o.optional("single", out.single) &&
               o.optional("flag", out.flag) && o.optional("integers", out.integers) &&
               o.optional("gaps", out.gaps);
    }
};

struct Hour {
    std::optional<std::int64_t> chanceofrain;
    std::optional<std::string> time;
    static bool decode(Object& o, Hour& out) {
        return o.optional("chanceofrain", out.chanceofrain) && o.optional("time", out.time);
    }
};

struct Day {
    std::optional<std::string> date;
    std::optional<std::int64_t> date_epoch;
    std::optional<std::vector<Hour>> hourly;
    static bool decode(Object& o, Day& out) {
        return o.optional("date", out.date) && o.optional("date_epoch", out.date_epoch) &&
               o.optional("hourly", out.hourly);
    }
};

struct Forecast {
    std::vector<Day> days;
    static bool decode(Object& o, Forecast& out) { return o.memberValues(out.days); }
};

struct Location {
    std::optional<std::string> name;
    static bool decode(Object& o, Location& out) { return o.optional("name", out.name); }
};

// Required nested records, an optional nested record, a keyed map.
struct Reply {
    Location location;
    Forecast forecast;
    std::optional<Location> alternative;
    std::optional<std::map<std::string, Day>> byDate;
    static bool decode(Object& o, Reply& out) {
        return o.required("location", out.location) && o.required("forecast", out.forecast) &&
               o.optional("alternative", out.alternative) && o.optional("by_date", out.byDate);
    }
};

struct AirQuality {
    std::optional<float> co;
    std::optional<std::int64_t> us_epa_index;
    static bool decode(Object& o, AirQuality& out) {
        return o.required("co", out.co) && o.required("us-epa-index", out.us_epa_index);
    }
};

std::optional<Fields> fields(const std::string& member, DecodeError* error = nullptr) {
    return json::decode<Fields>("{" + member + "}", error);
}

// Each rule with values it takes and values it refuses, as one field of
// `Fields` holding the JSON text given.
struct RuleCase {
    const char* member;
    bool decodes;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "{" << c.member << "}";
}

class FieldRules : public testing::TestWithParam<RuleCase> {};

TEST_P(FieldRules, AcceptOrRefuse) {
    DecodeError error;
    auto value = fields(GetParam().member, &error);
    EXPECT_EQ(value.has_value(), GetParam().decodes) << GetParam().member << " -> " << error.description();
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, FieldRules,
    testing::Values(
        // text: JSON strings only
        RuleCase{R"("text": "yes")", true}, RuleCase{R"("text": "")", true},
        RuleCase{R"("text": "85")", true}, RuleCase{R"("text": 85)", false},
        RuleCase{R"("text": true)", false}, RuleCase{R"("text": [])", false},
        RuleCase{R"("text": {})", false},
        // integers: whole numbers in range
        RuleCase{R"("integer": 85)", true}, RuleCase{R"("integer": 85.0)", true},
        RuleCase{R"("integer": -0)", true}, RuleCase{R"("integer": 1e3)", true},
        RuleCase{R"("integer": 9223372036854775807)", true},
        RuleCase{R"("integer": -9223372036854775808)", true}, RuleCase{R"("integer": 85.5)", false},
        RuleCase{R"("integer": "85")", false}, RuleCase{R"("integer": true)", false},
        RuleCase{R"("integer": 9223372036854775808)", false}, RuleCase{R"("integer": 1e19)", false},
        RuleCase{R"("integer": 1e-3)", false}, RuleCase{R"("int32": 2147483647)", true},
        RuleCase{R"("int32": -2147483648)", true}, RuleCase{R"("int32": 2147483648)", false},
        RuleCase{R"("int32": -2147483649.0)", false}, RuleCase{R"("uint8": 255)", true},
        RuleCase{R"("uint8": 256)", false}, RuleCase{R"("uint8": -1)", false},
        // doubles: any number
        RuleCase{R"("real": 81)", true}, RuleCase{R"("real": 81.5)", true},
        RuleCase{R"("real": -1.5e300)", true}, RuleCase{R"("real": 18446744073709551615)", true},
        RuleCase{R"("real": "81.5")", false}, RuleCase{R"("real": false)", false},
        // floats: any number within float range
        RuleCase{R"("single": 0)", true}, RuleCase{R"("single": 3.4e38)", true},
        RuleCase{R"("single": -3.4e38)", true}, RuleCase{R"("single": 1e-50)", true},
        RuleCase{R"("single": 3.5e38)", false}, RuleCase{R"("single": -1e39)", false},
        RuleCase{R"("single": "1")", false},
        // booleans: true and false only
        RuleCase{R"("flag": true)", true}, RuleCase{R"("flag": false)", true},
        RuleCase{R"("flag": 1)", false}, RuleCase{R"("flag": 0)", false},
        RuleCase{R"("flag": "true")", false},
        // arrays of values: every element must decode
        RuleCase{R"("integers": [])", true}, RuleCase{R"("integers": [1, 2.0, 3])", true},
        RuleCase{R"("integers": [1, null])", false}, RuleCase{R"("integers": [1, 2.5])", false},
        RuleCase{R"("integers": [1, "2"])", false}, RuleCase{R"("integers": 1)", false},
        RuleCase{R"("integers": {})", false},
        // arrays of optional values: null elements allowed, others still checked
        RuleCase{R"("gaps": [1, null, 3])", true}, RuleCase{R"("gaps": [null])", true},
        RuleCase{R"("gaps": [1, "x"])", false}, RuleCase{R"("gaps": [null, 1.5])", false},
        // unknown keys of any type are ignored
        RuleCase{R"("other": {"deep": [1, {"x": true}]}, "text": "a")", true}));

TEST(Decoder, StoresValuesAsSent) {
    auto value = fields(
        R"("text": "Zürich \"quoted\" \u00e8", "integer": 85.0, "int32": -7, "uint8": 200, "real": 81,
           "single": 0.5, "flag": false, "integers": [1, 2, 3], "gaps": [null, 4])");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text, "Zürich \"quoted\" \u00e8");
    EXPECT_EQ(value->integer, 85);
    EXPECT_EQ(value->int32, -7);
    EXPECT_EQ(value->uint8, 200);
    EXPECT_EQ(value->real, 81.0);
    EXPECT_EQ(value->single, 0.5f);
    EXPECT_EQ(value->flag, false);
    EXPECT_EQ(value->integers, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(value->gaps, (std::vector<std::optional<std::int64_t>>{std::nullopt, 4}));
}

TEST(Decoder, MissingAndNullOptionalsAreAbsent) {
    for (const char* body : {"{}", R"({"text": null, "integer": null, "integers": null, "flag": null})"}) {
        auto value = json::decode<Fields>(body);
        ASSERT_TRUE(value) << body;
        EXPECT_FALSE(value->text);
        EXPECT_FALSE(value->integer);
        EXPECT_FALSE(value->integers);
        EXPECT_FALSE(value->flag);
    }
}

TEST(Decoder, KeysMatchExactly) {
    auto value = json::decode<Fields>(R"({"Text": "a", "text ": "b", "INTEGER": 1})");
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->text);
    EXPECT_FALSE(value->integer);
}

TEST(Decoder, FindsKeysInAnyOrder) {
    auto value = json::decode<Fields>(R"({"flag": true, "real": 2, "text": "t", "integer": 5})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text, "t");
    EXPECT_EQ(value->integer, 5);
    EXPECT_EQ(value->real, 2.0);
    EXPECT_EQ(value->flag, true);
}

TEST(Decoder, KeyOrderMayDifferBetweenObjectsOfOneKind) {
    // Lookups remember where a key was found last time; objects that order
    // their keys differently, lack some or repeat names in nested objects
    // must still read correctly.
    auto list = json::decode<std::vector<Fields>>(R"([
        {"text": "a", "integer": 1, "real": 1.5},
        {"real": 2.5, "integer": 2, "text": "b"},
        {"integer": 3},
        {"x": {"text": "inner", "integer": 99}, "text": "c", "flag": true, "integer": 4},
        {"text": "d", "real": 4.5, "integer": 5, "int32": 6}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 5u);
    std::vector<std::optional<std::string>> texts;
    std::vector<std::optional<std::int64_t>> integers;
    for (const auto& f : *list) {
        texts.push_back(f.text);
        integers.push_back(f.integer);
    }
    EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{"a", "b", std::nullopt, "c", "d"}));
    EXPECT_EQ(integers, (std::vector<std::optional<std::int64_t>>{1, 2, 3, 4, 5}));
    EXPECT_EQ((*list)[1].real, 2.5);
    EXPECT_EQ((*list)[3].flag, true);
    EXPECT_EQ((*list)[4].int32, 6);

    // Keys made at run time, many of them.
    struct Wide {
        std::vector<std::optional<std::int64_t>> values;
        static bool decode(Object& o, Wide& out) {
            for (int i = 0; i < 600; ++i) {
                std::string key = "k" + std::to_string((i * 7) % 600);
                if (!o.optional(key, out.values.emplace_back())) return false;
            }
            return true;
        }
    };
    std::string body = "{";
    for (int i = 0; i < 600; i += 2)
        body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    body += "}";
    auto wide = json::decode<Wide>(body);
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->values.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        int k = (i * 7) % 600;
        EXPECT_EQ(wide->values[std::size_t(i)], k % 2 == 0 ? std::optional<std::int64_t>(k) : std::nullopt)
            << k;
    }
}

TEST(Decoder, RequiredMembersMustBePresentAndNotNull) {
    const std::string forecast = R"("forecast": {})";
    struct Case {
        std::string body;
        std::string description;  // empty: decodes
    } cases[] = {
        {R"({"location": {}, )" + forecast + "}", ""},
        {"{" + forecast + "}", "location: missing required value"},
        {R"({"location": null, )" + forecast + "}", "location: null where a value is required"},
        {R"({"location": [], )" + forecast + "}", "location: expected object, found array"},
        {R"({"location": "Rome", )" + forecast + "}", "location: expected object, found string"},
        {R"({"location": {"name": 3}, )" + forecast + "}", "location.name: expected string, found number"},
        {R"({"location": {}, "forecast": null})", "forecast: null where a value is required"},
        {R"({"location": {}, "forecast": []})", "forecast: expected object, found array"},
        {R"({"location": {}, "forecast": {}, "alternative": 1})",
         "alternative: expected object, found number"},
    };
    for (const auto& c : cases) {
        DecodeError error;
        auto reply = json::decode<Reply>(c.body, error);
        EXPECT_EQ(reply.has_value(), c.description.empty()) << c.body;
        if (!c.description.empty()) {
            EXPECT_EQ(error.description(), c.description) << c.body;
        }
    }
}

TEST(Decoder, RequiredIntoOptionalField) {
    EXPECT_TRUE(json::decode<AirQuality>(R"({"co": 0, "us-epa-index": 2})"));
    auto quality = json::decode<AirQuality>(R"({"co": 0, "us-epa-index": 2})");
    ASSERT_TRUE(quality);
    EXPECT_EQ(quality->co, 0.0f);
    EXPECT_EQ(quality->us_epa_index, 2);
    for (const char* body :
         {R"({"co": 0})", R"({"co": null, "us-epa-index": 2})", R"({"co": 0, "us_epa_index": 2})",
          R"({"co": 0, "us-epa-index": 2.5})", R"({"co": 1e39, "us-epa-index": 2})"}) {
        EXPECT_FALSE(json::decode<AirQuality>(body)) << body;
    }
}

TEST(Decoder, OptionalNestedRecord) {
    auto reply = json::decode<Reply>(R"({"location": {}, "forecast": {}, "alternative": {"name": "Ostia"}})");
    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->alternative);
    EXPECT_EQ(reply->alternative->name, "Ostia");
    reply = json::decode<Reply>(R"({"location": {}, "forecast": {}, "alternative": null})");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->alternative);
}

TEST(Decoder, KeyedObjectsTakeEveryMember) {
    const char* body = R"({"location": {"name": "Rome"}, "forecast": {
        "2026-12-21": {"date": "2026-12-21", "date_epoch": 1798416000, "hourly": [{"chanceofrain": 85}]},
        "not a date": {"date": "2026-12-22"},
        "2026-12-20": {}}, "by_date": {"b": {"date": "2"}, "a": {"date": "1"}}})";
    auto reply = json::decode<Reply>(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->location.name, "Rome");
    ASSERT_EQ(reply->forecast.days.size(), 3u);
    std::map<std::string, std::optional<std::int64_t>> epochByDate;
    for (const auto& day : reply->forecast.days) epochByDate[day.date.value_or("")] = day.date_epoch;
    EXPECT_EQ(epochByDate,
              (std::map<std::string, std::optional<std::int64_t>>{
                  {"", std::nullopt}, {"2026-12-21", 1798416000}, {"2026-12-22", std::nullopt}}));
    ASSERT_TRUE(reply->byDate);
    ASSERT_EQ(reply->byDate->size(), 2u);
    EXPECT_EQ(reply->byDate->at("a").date, "1");
    EXPECT_EQ(reply->byDate->at("b").date, "2");
}

TEST(Decoder, KeyedObjectsWithNames) {
    struct Days {
        std::vector<std::pair<std::string, Day>> days;
        static bool decode(Object& o, Days& out) { return o.members(out.days); }
    };
    auto days = json::decode<Days>(R"({"x": {"date": "1"}, "y": {}})");
    ASSERT_TRUE(days);
    std::map<std::string, std::optional<std::string>> byName;
    for (const auto& [name, day] : days->days) byName[name] = day.date;
    EXPECT_EQ(byName, (std::map<std::string, std::optional<std::string>>{{"x", "1"}, {"y", std::nullopt}}));

    auto top = json::decode<std::vector<std::pair<std::string, std::int64_t>>>(R"({"a": 1, "b": 2})");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->size(), 2u);
}

TEST(Decoder, EmptyKeyedObjectAndEmptyLists) {
    auto reply = json::decode<Reply>(R"({"location": {}, "forecast": {}})");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->forecast.days.empty());
    auto day = json::decode<Day>(R"({"hourly": []})");
    ASSERT_TRUE(day);
    ASSERT_TRUE(day->hourly);
    EXPECT_TRUE(day->hourly->empty());
}

TEST(Decoder, OneBadValueFailsEverything) {
    struct Case {
        const char* body;
        const char* description;
    } cases[] = {
        {R"({"location": {}, "forecast": {"d1": {}, "d2": null}})",
         "forecast.d2: expected object, found null"},
        {R"({"location": {}, "forecast": {"d1": "day"}})", "forecast.d1: expected object, found string"},
        {R"({"location": {}, "forecast": {"d1": {"hourly": [{}, null]}}})",
         "forecast.d1.hourly[1]: expected object, found null"},
        {R"({"location": {}, "forecast": {"d1": {"hourly": [{}, {"chanceofrain": 85.5}]}}})",
         "forecast.d1.hourly[1].chanceofrain: expected integer, found number"},
        {R"({"location": {}, "forecast": {"d1": {"hourly": [{"chanceofrain": "85"}]}}})",
         "forecast.d1.hourly[0].chanceofrain: expected integer, found string"},
        {R"({"location": {}, "forecast": {}, "by_date": {"a": {"date": 1}}})",
         "by_date.a.date: expected string, found number"},
    };
    for (const auto& c : cases) {
        DecodeError error;
        EXPECT_FALSE(json::decode<Reply>(c.body, error)) << c.body;
        EXPECT_EQ(error.description(), c.description);
    }
}

TEST(Decoder, OneBadElementFailsTheWholeList) {
    const char* good = R"({"location": {"name": "A"}, "forecast": {}})";
    auto list = json::decode<std::vector<Reply>>(std::string("[") + good + "," + good + "]");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].location.name, "A");

    DecodeError error;
    EXPECT_FALSE(json::decode<std::vector<Reply>>(std::string("[") + good + R"(, {"location": {}}])", error));
    EXPECT_EQ(error.description(), "[1].forecast: missing required value");
    EXPECT_FALSE(json::decode<std::vector<Reply>>(std::string("[") + good + ", null]", error));
    EXPECT_EQ(error.description(), "[1]: expected object, found null");

    auto empty = json::decode<std::vector<Reply>>("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(Decoder, TolerantEntriesAreJudgedOneByOne) {
    using Entries = std::vector<std::pair<std::string, json::Tolerant<Day>>>;
    auto entries = json::decode<Entries>(
        R"({"a": {"date": "x"}, "b": "day", "c": {"date": 1}, "d": null,
            "e": {"hourly": [{"chanceofrain": 85.5}]}, "f": {"date": "y"}})");
    ASSERT_TRUE(entries);
    std::vector<std::string> keys, dates;
    for (const auto& [key, entry] : *entries) {
        keys.push_back(key);
        dates.push_back(entry.value ? entry.value->date.value_or("?") : "-");
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(dates, (std::vector<std::string>{"x", "-", "-", "-", "-", "y"}));
}

TEST(Decoder, ATolerantValueLeavesTheFailuresAroundItToTheirRules) {
    struct Mixed {
        std::vector<json::Tolerant<Hour>> hours;
        std::int64_t count = 0;
        static bool decode(Object& o, Mixed& out) {
            return o.required("hours", out.hours) && o.required("count", out.count);
        }
    };
    DecodeError error;
    auto mixed =
        json::decode<Mixed>(R"({"hours": [{"chanceofrain": "x"}, {"chanceofrain": 3}], "count": 2})", error);
    ASSERT_TRUE(mixed) << error.description();
    EXPECT_TRUE(error.description().empty()) << error.description();
    ASSERT_EQ(mixed->hours.size(), 2u);
    EXPECT_FALSE(mixed->hours[0].value);
    ASSERT_TRUE(mixed->hours[1].value);
    EXPECT_EQ(mixed->hours[1].value->chanceofrain, 3);

    EXPECT_FALSE(json::decode<Mixed>(R"({"hours": [{"chanceofrain": "x"}], "count": "two"})", error));
    EXPECT_EQ(error.description(), "count: expected integer, found string");
    // The list itself must still be a list.
    EXPECT_FALSE(json::decode<Mixed>(R"({"hours": {}, "count": 1})", error));
    EXPECT_EQ(error.description(), "hours: expected array, found object");
}

TEST(Decoder, MalformedInputFailsCleanly) {
    const std::string whole = R"({"location": {"name": "Rome"}, "forecast": {"d": {"hourly": [{}]}}})";
    std::vector<std::string> bodies = {"",
                                       "   \n\t",
                                       "<!DOCTYPE html><html><body>502 Bad Gateway</body></html>",
                                       "null",
                                       "true",
                                       "42",
                                       R"("text")",
                                       "[]",
                                       R"({"location": {}, "forecast": {}}garbage)",
                                       R"({"location": {}, "forecast": {},})",
                                       "{'location': {}}",
                                       std::string("{\"location\":{\"name\":\"\xff\"},\"forecast\":{}}"),
                                       "123456789012345678901234567890",
                                       "{\"location\": {}, \"forecast\": {}, \"x\": 1e400}"};
    for (std::size_t cut = 1; cut < whole.size(); ++cut) bodies.push_back(whole.substr(0, cut));
    for (const auto& body : bodies) {
        DecodeError error;
        EXPECT_FALSE(json::decode<Reply>(body, error)) << body;
        EXPECT_FALSE(error.reason.empty()) << body;
    }
    EXPECT_TRUE(json::decode<Reply>(whole));
}

TEST(Decoder, DescribesDocumentFailures) {
    DecodeError error;
    EXPECT_FALSE(json::decode<Reply>("", error));
    EXPECT_EQ(error.description(), "empty body");
    EXPECT_FALSE(json::decode<Reply>("<html></html>", error));
    EXPECT_EQ(error.path, "");
    EXPECT_EQ(error.reason.rfind("not JSON: ", 0), 0u) << error.reason;
    EXPECT_FALSE(json::decode<Reply>("[]", error));
    EXPECT_EQ(error.description(), "expected object, found array");
    EXPECT_FALSE(json::decode<std::vector<Reply>>("{}", error));
    EXPECT_EQ(error.description(), "expected array, found object");
    EXPECT_FALSE(json::decode<Fields>(R"({"int32": 3000000000})", error));
    EXPECT_EQ(error.description(), "int32: number out of range for int32");
    EXPECT_FALSE(json::decode<Fields>(R"({"single": 1e39})", error));
    EXPECT_EQ(error.description(), "single: number out of range for float");
    EXPECT_TRUE(json::decode<Fields>("{}", error));
    EXPECT_EQ(error.description(), "") << "cleared on success";
}

TEST(Decoder, TopLevelValuesOfAnyDecodableType) {
    EXPECT_EQ(json::decode<std::vector<std::string>>(R"(["a", "b"])"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(json::decode<std::int64_t>("7.0"), 7);
    auto null = json::decode<std::optional<std::int64_t>>("null");
    ASSERT_TRUE(null);  // decoded, to an empty optional
    EXPECT_FALSE(*null);
    auto map = json::decode<std::map<std::string, std::vector<double>>>(R"({"a": [1, 2.5], "b": []})");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("a"), (std::vector<double>{1, 2.5}));
    EXPECT_FALSE((json::decode<std::map<std::string, double>>(R"({"a": 1, "b": "2"})")));
}

TEST(Decoder, OwnChecksFailTheRecord) {
    struct Positive {
        std::int64_t value = 0;
        static bool decode(Object& o, Positive& out) {
            if (!o.required("value", out.value)) return false;
            if (out.value <= 0) return o.fail("value must be positive");
            return true;
        }
    };
    DecodeError error;
    EXPECT_TRUE(json::decode<Positive>(R"({"value": 3})"));
    EXPECT_FALSE(json::decode<std::vector<Positive>>(R"([{"value": 3}, {"value": 0}])", error));
    EXPECT_EQ(error.description(), "[1]: value must be positive");
}

TEST(Decoder, ContainsSeesNullMembers) {
    struct Probe {
        bool hasA = false, hasB = false;
        static bool decode(Object& o, Probe& out) {
            out.hasA = o.contains("a");
            out.hasB = o.contains("b");
            return true;
        }
    };
    auto probe = json::decode<Probe>(R"({"a": null})");
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->hasA);
    EXPECT_FALSE(probe->hasB);
}

TEST(Decoder, NestedDecodeOfEmbeddedText) {
    // A record that carries JSON inside a string decodes it with the same
    // calls while the outer document is still being read.
    struct Envelope {
        std::optional<Fields> inner;
        std::optional<std::string> after;
        static bool decode(Object& o, Envelope& out) {
            std::string text;
            if (!o.required("payload", text)) return false;
            out.inner = json::decode<Fields>(text);
            return o.optional("after", out.after);
        }
    };
    auto envelope = json::decode<Envelope>(R"({"payload": "{\"integer\": 5}", "after": "still here"})");
    ASSERT_TRUE(envelope);
    ASSERT_TRUE(envelope->inner);
    EXPECT_EQ(envelope->inner->integer, 5);
    EXPECT_EQ(envelope->after, "still here");
}

TEST(Decoder, DecoderInstanceIsReusable) {
    json::Decoder decoder;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(decoder.decode<Fields>(R"({"integer": 1})"));
        EXPECT_FALSE(decoder.decode<Fields>(R"({"integer": "1"})"));
        EXPECT_FALSE(decoder.decode<Fields>("{"));
    }
    auto big = std::string("[") + std::string(100000, ' ') + "1" + std::string(100000, ' ') + "]";
    EXPECT_EQ(decoder.decode<std::vector<int>>(big), (std::vector<int>{1}));
}

// A list of `count` numbers, as text.
std::string numbers(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(i);
    return text + "]";
}

TEST(Decoder, KeepsTheBuffersOfShortTextsOnly) {
    json::Decoder decoder(4096);
    const std::string shortText = numbers(100), longText = numbers(20000);
    ASSERT_LT(shortText.size(), 4096u);
    ASSERT_GT(longText.size(), 4096u);

    ASSERT_TRUE(decoder.decode<std::vector<int>>(shortText));
    const std::size_t kept = decoder.capacity();
    EXPECT_GE(kept, shortText.size());
    EXPECT_LE(kept, 4096u);
    // A long text decodes whole, and its buffers go with it; a failing one too.
    auto all = decoder.decode<std::vector<int>>(longText);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 20000u);
    EXPECT_EQ(all->back(), 19999);
    EXPECT_LE(decoder.capacity(), 4096u);
    EXPECT_FALSE(decoder.decode<std::vector<std::string>>(longText));
    EXPECT_LE(decoder.capacity(), 4096u);
    // Short texts after it decode as before.
    EXPECT_EQ(decoder.decode<std::vector<int>>("[7]"), (std::vector<int>{7}));
    // Without a kept length every buffer stays.
    json::Decoder keeping;
    ASSERT_TRUE(keeping.decode<std::vector<int>>(longText));
    EXPECT_GE(keeping.capacity(), longText.size());
}

TEST(Decoder, TheThreadDecoderLeavesNoLongTextsBuffersBehind) {
    const std::string longText = numbers(30000);
    ASSERT_GT(longText.size(), json::Decoder::kThreadKeptLength);
    EXPECT_EQ(json::decode<std::vector<int>>(longText)->size(), 30000u);
    EXPECT_LE(json::threadDecoder().capacity(), json::Decoder::kThreadKeptLength);
}

}  // namespace

TEST(Decoder, AKeyFarBeyondTheHintsReachIsStillFound) {
    // Where a key was found is kept only for the first 65,535 members of an object; past them
    // every lookup searches, and finds.
    struct Far {
        std::optional<std::int64_t> last, first;
        static bool decode(Object& o, Far& out) {
            return o.optional("k69999", out.last) && o.optional("k0", out.first);
        }
    };
    std::string object = "{";
    for (int i = 0; i < 70000; ++i)
        object += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    object += "}";
    auto list = json::decode<std::vector<Far>>("[" + object + "," + object + "]");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    for (const Far& far : *list) {
        EXPECT_EQ(far.last, 69999);
        EXPECT_EQ(far.first, 0);
    }
}
