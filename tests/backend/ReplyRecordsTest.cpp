#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/APIService.h"
#include "backend/ApiVersion.h"
#include "platform/json/Decoder.h"

using platform::json::decode;

namespace {

// The decoding rules shared by every reply record: a missing key or null leaves a field empty, a value
// of another JSON type (also inside a list) fails the whole reply, unknown keys are ignored.
TEST(ReplyRecords, SignInRepliesReadEachKeyOnlyWhenPresent) {
    struct Case {
        const char* body;
        std::optional<EmailLoginResponse> expected;
    };
    const std::vector<Case> cases = {
        {R"({"response": 1, "id": 5})", EmailLoginResponse{1, 5, std::nullopt, std::nullopt, std::nullopt}},
        {R"({"response": 1, "id": 5, "email": "a@b.it", "name": "Anna", "surname": "Rossi"})",
         EmailLoginResponse{1, 5, "a@b.it", "Anna", "Rossi"}},
        {R"({"response": null, "id": null, "name": null})", EmailLoginResponse{}},
        {R"({"response": 2, "message": "not active", "extra": [1, {"x": null}]})", EmailLoginResponse{2}},
        {R"({"response": 1.0})", EmailLoginResponse{1}},
        {R"({})", EmailLoginResponse{}},
        {R"({"response": 1, "id": "5"})", std::nullopt},  // digits in a string are no integer
        {R"({"response": "1"})", std::nullopt},
        {R"({"response": 1.5})", std::nullopt},
        {R"({"response": true})", std::nullopt},
        {R"({"response": 1, "name": 7})", std::nullopt},
        {R"([{"response": 1}])", std::nullopt},
        {"<!DOCTYPE html><html><body>Bad Gateway</body></html>", std::nullopt},
        {"", std::nullopt},
        {R"({"response": 1)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(decode<EmailLoginResponse>(c.body), c.expected);
        // The Apple reply has the same keys and the same rules.
        auto apple = decode<AppleRegisterResponse>(c.body);
        EXPECT_EQ(apple.has_value(), c.expected.has_value());
    }
}

TEST(ReplyRecords, StatusRepliesTakeOnlyAnIntegerOrNull) {
    struct Case {
        const char* body;
        std::optional<AccountDeleteResponse> expected;
    };
    const std::vector<Case> cases = {
        {R"({"response": 1})", AccountDeleteResponse{1}},
        {R"({"response": 0})", AccountDeleteResponse{0}},
        {R"({"response": -4})", AccountDeleteResponse{-4}},
        {R"({"response": null})", AccountDeleteResponse{}},
        {R"({})", AccountDeleteResponse{}},
        {R"({"Response": "x", "status": 1})", AccountDeleteResponse{}},
        {R"({"response": "1"})", std::nullopt},
        {R"({"response": 1.5})", std::nullopt},
        {R"({"response": [1]})", std::nullopt},
        {R"({"response": {}})", std::nullopt},
        {"1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(decode<AccountDeleteResponse>(c.body), c.expected);
        EXPECT_EQ(decode<InsertUserTokenRespose>(c.body).has_value(), c.expected.has_value());
        EXPECT_EQ(decode<InsertUserSkinRespose>(c.body).has_value(), c.expected.has_value());
        EXPECT_EQ(decode<OrderComponentComponentsUserComponentsResponse>(c.body).has_value(),
                  c.expected.has_value());
    }
}

TEST(ReplyRecords, ListRepliesFailOnAnyElementOfAnotherType) {
    struct Case {
        const char* body;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {R"({"response": 1, "location_id": [1, 2], "location_utc_offset": [1, -5.5]})", true},
        {R"({"response": 1, "location_id": [1, null]})", false},
        {R"({"response": 1, "location_id": 1})", false},
        {R"({"response": 1, "location_latitude": [45.46]})", false},
        {R"({"response": 1, "location_utc_offset": ["2"]})", false},
        {R"({"response": 1, "location_name": null, "location_id": [3]})", true},
        {R"({"response": 1, "location_user_components_num": [2, 0]})", true},
        {R"({"response": 1, "location_user_components_num": [2.5]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(decode<LocationUserComponentsViewResponse>(c.body).has_value(), c.decodes);
    }
    auto places =
        decode<LocationResponse>(R"({"response": 1, "location_id": [1, 2], "location_utc_offset": [1, -5]})");
    ASSERT_TRUE(places);
    EXPECT_EQ(places->location_utc_offset, (std::vector<double>{1.0, -5.0}));
    EXPECT_FALSE(places->location_name.has_value());
}

TEST(ReplyRecords, AnEmptyListIsPresentAndDiffersFromAnAbsentOne) {
    auto empty = decode<ComponentsResponse>(R"({"response": 1, "component_id": []})");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->component_id.has_value());
    EXPECT_TRUE(empty->component_id->empty());
    EXPECT_FALSE(empty->components_id.has_value());

    auto status = decode<ComponentsResponse>(R"({"response": null, "component_id": [1, 2]})");
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->response.has_value());
    EXPECT_EQ(status->component_id, (std::vector<std::int64_t>{1, 2}));
}

TEST(ReplyRecords, LayoutAndUnitRepliesReadTheirColumns) {
    auto layout = decode<UserComponentsResponse>(
        R"({"response": 1, "force_upgrade_build": [3], "id": [10, 11], "location_utc_offset": [2, 5.75],
            "location_name": ["Milano", "Köln"], "unknown": "ignored"})");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->force_upgrade_build, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(layout->location_utc_offset, (std::vector<double>{2.0, 5.75}));
    EXPECT_EQ(layout->location_name, (std::vector<std::string>{"Milano", "Köln"}));
    EXPECT_FALSE(layout->id_skin.has_value());
    EXPECT_FALSE(decode<UserComponentsResponse>(R"({"response": 1, "location_utc_offset": ["2"]})"));

    auto units = decode<UserUnitsViewResponse>(R"({"response": 2})");
    ASSERT_TRUE(units);
    EXPECT_EQ(*units, UserUnitsViewResponse{2});
    EXPECT_FALSE(decode<UserUnitsViewResponse>(R"({"response": 1, "unit_id": [1, null]})"));
    EXPECT_FALSE(decode<UserUnitsViewResponse>(R"({"response": "1"})"));

    auto profile = decode<UserResponse>(
        R"({"response": 1, "user_id": 7, "user_email": "a@b.it", "user_name": "Anna", "user_surname": "Rossi",
            "user_active": 1})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(*profile, (UserResponse{1, 7, "a@b.it", "Anna", "Rossi", 1}));
    auto later = decode<LaterLoginResponse>("{}");
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, LaterLoginResponse{});
}

// A placeholder has the status and one element, 0, "" or 0.0, under every list key.
TEST(ReplyRecords, PlaceholdersHoldOneElementInEveryList) {
    auto layout = decode<UserComponentsResponse>(
        R"({"response": -3, "force_upgrade_id": [0], "force_upgrade_version": [""], "force_upgrade_build": [0],
            "id": [0], "id_user": [0], "id_location": [0], "id_component": [0], "id_components": [0],
            "id_skin": [0], "name_en_component": [""], "name_it_component": [""], "name_es_component": [""],
            "name_fr_component": [""], "name_de_component": [""], "image_components": [""],
            "name_en_components": [""], "name_it_components": [""], "name_es_components": [""],
            "name_fr_components": [""], "name_de_components": [""], "user_components_active": [0],
            "component_order": [0], "components_order": [0], "last_update": [""], "location_active": [0],
            "location_current": [0], "location_location_order": [0], "location_name": [""],
            "location_name_tag": [""], "location_region": [""], "location_country": [""],
            "location_timezone_id": [""], "location_utc_offset": [0.0], "location_latitude": [""],
            "location_longitude": [""], "location_last_update": [""]})");
    ASSERT_TRUE(layout);
    EXPECT_EQ(UserComponentsResponse::placeholder(-3), *layout);

    auto units = decode<UserUnitsViewResponse>(
        R"({"response": 0, "id": [0], "id_user": [0], "unit_id": [0], "unit_name_en": [""], "unit_name_it": [""],
            "unit_name_es": [""], "unit_name_fr": [""], "unit_name_de": [""], "units_id": [0],
            "units_name_en": [""], "units_name_it": [""], "units_name_es": [""], "units_name_fr": [""],
            "units_name_de": [""], "last_update": [""]})");
    ASSERT_TRUE(units);
    EXPECT_EQ(UserUnitsViewResponse::placeholder(0), *units);

    auto places = decode<LocationUserComponentsViewResponse>(
        R"({"response": 0, "location_id": [0], "location_id_user": [0], "location_active": [0],
            "location_current": [0], "location_location_order": [0], "location_name": [""],
            "location_name_tag": [""], "location_region": [""], "location_country": [""],
            "location_timezone_id": [""], "location_utc_offset": [0.0], "location_latitude": [""],
            "location_longitude": [""], "location_last_update": [""], "location_user_components_num": [0]})");
    ASSERT_TRUE(places);
    EXPECT_EQ(LocationUserComponentsViewResponse::placeholder(0), *places);

    auto catalogue = decode<ComponentsResponse>(
        R"({"response": 0, "component_id": [0], "component_build_active": [0], "component_component_order": [0],
            "component_name_en": [""], "component_name_it": [""], "component_name_es": [""],
            "component_name_fr": [""], "component_name_de": [""], "components_id": [0],
            "components_id_component": [0], "components_build_active": [0], "components_components_order": [0],
            "components_image": [""], "components_name_en": [""], "components_name_it": [""],
            "components_name_es": [""], "components_name_fr": [""], "components_name_de": [""]})");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(ComponentsResponse::placeholder(0), *catalogue);
}

TEST(ReplyRecords, ApiVersionStartsAt1_6) {
    EXPECT_EQ(ApiVersion().apiVersion.get(), "1_6");
}

}  // namespace
