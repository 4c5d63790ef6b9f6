#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/backend/BackendForm.h"

namespace {

using devserver::BackendForm;

TEST(BackendFormTest, IntegersAreDecimalWithAnOptionalMinusAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-1", -1},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BackendForm::parseInteger(c.text), c.value) << "'" << c.text << "'";
}

TEST(BackendFormTest, NumbersAreFiniteDecimals) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"2.0", 2.0},           {"-3.5", -3.5},         {"5.75", 5.75},        {"0", 0.0},
        {"", std::nullopt},     {"inf", std::nullopt},  {"nan", std::nullopt}, {"1,5", std::nullopt},
        {"+1.0", std::nullopt}, {"2.0h", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BackendForm::parseNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(BackendFormTest, ReadsTypedValuesAndIntegerLists) {
    devserver::Request request;
    request.form = {{"id_user", "7"}, {"name", "Ada & Co"}, {"ids", "12,3,40"},
                    {"one", "5"},     {"bad", "1,,2"},      {"tail", "1,2,"},
                    {"empty", ""},    {"offset", "-9.5"},   {"id_user", "8"}};
    BackendForm form(request);
    EXPECT_EQ(form.integer("id_user"), 7);  // the first value of a repeated key
    EXPECT_EQ(form.text("name"), "Ada & Co");
    EXPECT_EQ(form.text("empty"), "");
    EXPECT_EQ(form.text("missing"), std::nullopt);
    EXPECT_EQ(form.integer("name"), std::nullopt);
    EXPECT_EQ(form.number("offset"), -9.5);
    EXPECT_EQ(form.integerList("ids"), (std::vector<std::int64_t>{12, 3, 40}));
    EXPECT_EQ(form.integerList("one"), (std::vector<std::int64_t>{5}));
    EXPECT_EQ(form.integerList("bad"), std::nullopt);
    EXPECT_EQ(form.integerList("tail"), std::nullopt);
    EXPECT_EQ(form.integerList("empty"), std::nullopt);
    EXPECT_EQ(form.integerList("missing"), std::nullopt);
}

}  // namespace
