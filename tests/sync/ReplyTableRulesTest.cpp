#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/json/Decoder.h"
#include "platform/net/FormBody.h"
#include "platform/sql/Sql.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "support/TableLines.h"
#include "support/TempHome.h"
#include "sync/ReplyTableRules.h"

namespace sql = platform::sql;
using platform::core::Console;
using platform::json::decode;
using Fetch = ReplyTableRules::LayoutFetch;

namespace {

template <typename... Columns>
std::vector<std::string> rows(const sql::Table& table, const Columns&... columns) {
    return testing_support::tableLines(table, columns...);
}

std::size_t count(const sql::Table& table) {
    return testing_support::tableCount(table);
}

// The layout reply's 33 row lists, each with `n` elements.
std::string layoutRows(std::size_t n, const std::string& except = "") {
    const std::vector<std::pair<const char*, char>> keys = {
        {"id", 'i'},
        {"id_user", 'i'},
        {"id_location", 'i'},
        {"id_component", 'i'},
        {"id_components", 'i'},
        {"id_skin", 'i'},
        {"name_en_component", 't'},
        {"name_it_component", 't'},
        {"name_es_component", 't'},
        {"name_fr_component", 't'},
        {"name_de_component", 't'},
        {"image_components", 't'},
        {"name_en_components", 't'},
        {"name_it_components", 't'},
        {"name_es_components", 't'},
        {"name_fr_components", 't'},
        {"name_de_components", 't'},
        {"user_components_active", 'i'},
        {"component_order", 'i'},
        {"components_order", 'i'},
        {"last_update", 't'},
        {"location_active", 'i'},
        {"location_current", 'i'},
        {"location_location_order", 'i'},
        {"location_name", 't'},
        {"location_name_tag", 't'},
        {"location_region", 't'},
        {"location_country", 't'},
        {"location_timezone_id", 't'},
        {"location_utc_offset", 'd'},
        {"location_latitude", 't'},
        {"location_longitude", 't'},
        {"location_last_update", 't'},
    };
    std::string json;
    for (const auto& [key, type] : keys) {
        if (key == except) continue;
        json += std::string(",\"") + key + "\":[";
        for (std::size_t i = 0; i < n; ++i) {
            std::string value = std::to_string(i + 10 * (type == 'i' && std::string(key) == "id"));
            if (type == 't') value = "\"" + std::string(key) + " " + std::to_string(i) + "\"";
            if (type == 'd') value = std::to_string(i) + ".5";
            json += (i ? "," : "") + value;
        }
        json += "]";
    }
    return json;
}

UserComponentsResponse layout(const std::string& json) {
    auto reply = decode<UserComponentsResponse>(json);
    EXPECT_TRUE(reply.has_value()) << json;
    return reply.value_or(UserComponentsResponse{});
}

// A reply of two places: the device position (current 1) and one saved place.
const char* const kPlaces = R"("location_id": [0, 31], "location_id_user": [7, 7], "location_active": [1, 1],
    "location_current": [1, 0], "location_location_order": [0, 1], "location_name": ["Here", "Köln"],
    "location_name_tag": ["Here", "Köln, NRW"], "location_region": ["", "NRW"], "location_country": ["", "DE"],
    "location_timezone_id": ["", "Europe/Berlin"], "location_utc_offset": [1, -5],
    "location_latitude": ["45.1", "50.93"], "location_longitude": ["9.2", "6.95"],
    "location_last_update": ["2026-12-21 10:00", "2026-12-20 09:00"])";

class ReplyTableRulesTest : public ::testing::Test {
  protected:
    void SetUp() override { DatabaseViewModel(); }

    testing_support::TempHome home;
};

TEST_F(ReplyTableRulesTest, UnitChoicesReplaceTheTableOnlyForALinedUpStatusOne) {
    namespace t = tables::user_units_view;
    auto units = [](const std::string& response, const std::string& unitsId) {
        return decode<UserUnitsViewResponse>(R"({"response": )" + response +
                                             R"(, "id": [5, 6], "id_user": [7, 7], "unit_id": [1, 6],
            "unit_name_en": ["Temperature", "Precipitation"], "unit_name_it": ["a", "b"],
            "unit_name_es": ["c", "d"], "unit_name_fr": ["e", "f"], "unit_name_de": ["g", "h"],
            "units_id": )" + unitsId + R"(, "units_name_en": ["Celsius", "Inches"],
            "units_name_it": ["i", "j"], "units_name_es": ["k", "l"], "units_name_fr": ["m", "n"],
            "units_name_de": ["o", "p"], "last_update": ["2026-12-21", "2026-12-20"], "extra": [1, 2, 3]})")
            .value();
    };
    ASSERT_TRUE(ReplyTableRules::rewriteUserUnitsView(units("1", "[1, 15]")));
    const std::vector<std::string> written = {"5|7|1|Temperature|1|Celsius|2026-12-21",
                                              "6|7|6|Precipitation|15|Inches|2026-12-20"};
    auto read = [&] {
        return rows(t::table, t::id, t::id_user, t::unit_id, t::unit_name_en, t::units_id, t::units_name_en,
                    t::last_update);
    };
    EXPECT_EQ(read(), written);
    EXPECT_EQ(rows(t::table, t::unit_name_de, t::units_name_fr), (std::vector<std::string>{"g|m", "h|n"}));

    Console::Capture console;
    struct Case {
        const char* name;
        UserUnitsViewResponse reply;
    };
    const std::vector<Case> unchanged = {
        {"a shorter list", units("1", "[1]")},
        {"status 2", units("2", "[1, 15]")},
        {"status 0", units("0", "[1, 15]")},
        {"no status", units("null", "[1, 15]")},
        {"the placeholder", UserUnitsViewResponse::placeholder(0)},
        {"status 1 alone", UserUnitsViewResponse{1}},
        {"an absent list",
         [&] {
             auto r = units("1", "[1, 15]");
             r.last_update.reset();
             return r;
         }()},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReplyTableRules::rewriteUserUnitsView(c.reply));
        EXPECT_EQ(read(), written);
    }
    EXPECT_TRUE(console.lines().empty());

    ASSERT_TRUE(ReplyTableRules::rewriteUserUnitsView(
        decode<UserUnitsViewResponse>(
            R"({"response": 1, "id": [], "id_user": [], "unit_id": [], "unit_name_en": [], "unit_name_it": [],
                "unit_name_es": [], "unit_name_fr": [], "unit_name_de": [], "units_id": [], "units_name_en": [],
                "units_name_it": [], "units_name_es": [], "units_name_fr": [], "units_name_de": [],
                "last_update": []})")
            .value()));
    EXPECT_EQ(count(t::table), 0u);
}

TEST_F(ReplyTableRulesTest, PlaceListsFillBothPlaceTables) {
    auto places = decode<LocationResponse>(std::string("{\"response\": 1,") + kPlaces + "}").value();
    ASSERT_TRUE(ReplyTableRules::rewriteLocation(places));
    namespace l = tables::location;
    EXPECT_EQ(
        rows(l::table, l::id, l::id_user, l::active, l::current, l::location_order, l::name, l::name_tag,
             l::region, l::country, l::timezone_id, l::utc_offset, l::latitude, l::longitude, l::last_update),
        (std::vector<std::string>{"0|7|1|1|0|Here|Here||||1.0|45.1|9.2|2026-12-21 10:00",
                                  "31|7|1|0|1|Köln|Köln, NRW|NRW|DE|Europe/Berlin|-5.0|50.93|6.95|"
                                  "2026-12-20 09:00"}));

    auto counted =
        decode<LocationUserComponentsViewResponse>(std::string("{\"response\": 1,") + kPlaces +
                                                   R"(, "location_user_components_num": [4, 0, 9]})")
            .value();
    ASSERT_TRUE(ReplyTableRules::rewriteLocationUserComponentsView(counted));
    namespace v = tables::location_user_components_view;
    EXPECT_EQ(rows(v::table, v::id, v::name, v::user_components_num),
              (std::vector<std::string>{"0|Here|4", "31|Köln|0"}));

    // Lists of different lengths give one row per index of the shortest; an absent list none.
    Console::Capture console;
    auto changed = [&](const char* key) {
        auto r = counted;
        if (std::string(key) == "location_name") r.location_name.reset();
        if (std::string(key) == "location_user_components_num") r.location_user_components_num = {{4}};
        if (std::string(key) == "location_id") r.location_id = {{0}};
        return r;
    };
    const std::vector<std::pair<const char*, std::vector<std::string>>> shortened = {
        {"location_user_components_num", {"0|Here|4"}},
        {"location_id", {"0|Here|4"}},
        {"location_name", {}},
    };
    for (const auto& [key, expected] : shortened) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ReplyTableRules::rewriteLocationUserComponentsView(counted));
        EXPECT_TRUE(ReplyTableRules::rewriteLocationUserComponentsView(changed(key)));
        EXPECT_EQ(rows(v::table, v::id, v::name, v::user_components_num), expected);
    }
    EXPECT_TRUE(console.contains("deleted location"));

    // Replies other than status 1 leave both tables as they were, without a line.
    ASSERT_TRUE(ReplyTableRules::rewriteLocationUserComponentsView(counted));
    Console::Capture quiet;
    auto refused = counted;
    refused.response = 2;
    EXPECT_FALSE(ReplyTableRules::rewriteLocationUserComponentsView(refused));
    EXPECT_FALSE(ReplyTableRules::rewriteLocationUserComponentsView(
        LocationUserComponentsViewResponse::placeholder(0)));
    EXPECT_FALSE(ReplyTableRules::rewriteLocation(LocationResponse{2}));
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_EQ(count(l::table), 2u);
    EXPECT_EQ(count(v::table), 2u);
}

TEST_F(ReplyTableRulesTest, ARowTheFileRefusesEndsThePlaceTableAfterTheRowsBeforeIt) {
    auto places = decode<LocationResponse>(std::string("{\"response\": 1,") + kPlaces + "}").value();
    ASSERT_TRUE(ReplyTableRules::rewriteLocation(places));
    auto twice = places;
    (*twice.location_id)[1] = 0;  // two rows with one id
    Console::Capture console;
    EXPECT_TRUE(ReplyTableRules::rewriteLocation(twice));
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0], "deleted location");
    EXPECT_EQ(console.lines()[1].rfind("insertion failed: UNIQUE constraint failed", 0), 0u)
        << console.lines()[1];
    namespace l = tables::location;
    EXPECT_EQ(rows(l::table, l::id, l::name), (std::vector<std::string>{"0|Here"}));
}

TEST_F(ReplyTableRulesTest, TheProfileNeedsAllFiveFields) {
    namespace u = tables::user;
    auto read = [&] { return rows(u::table, u::id, u::email, u::name, u::surname, u::active); };
    ASSERT_TRUE(ReplyTableRules::rewriteUser(UserResponse{1, 7, "a@b.it", "Anna", "Rossi", 1}));
    ASSERT_TRUE(ReplyTableRules::rewriteUser(UserResponse{1, 8, "z@x.de", "Zoë", "O'Neil", 0}));
    EXPECT_EQ(read(), std::vector<std::string>{"8|z@x.de|Zoë|O'Neil|0"});
    EXPECT_FALSE(ReplyTableRules::rewriteUser(UserResponse{1, 9, "c@d.fr", "C", "D", std::nullopt}));
    EXPECT_FALSE(ReplyTableRules::rewriteUser(UserResponse{1, 9, std::nullopt, "C", "D", 1}));
    EXPECT_FALSE(ReplyTableRules::rewriteUser(UserResponse{0, 9, "c@d.fr", "C", "D", 1}));
    EXPECT_FALSE(ReplyTableRules::rewriteUser(UserResponse{}));
    EXPECT_EQ(read(), std::vector<std::string>{"8|z@x.de|Zoë|O'Neil|0"});
}

TEST_F(ReplyTableRulesTest, TheLayoutPassesTheBuildTestBeforeItReplacesBothTables) {
    namespace v = tables::user_components_view;
    namespace f = tables::force_upgrade;
    const std::string upgrade = R"("force_upgrade_id": [1, 2], "force_upgrade_version": ["1.7", "1.6"],
        "force_upgrade_build": [5, 3])";
    // Three rows whose location_name holds a fourth name: the fourth is never read.
    std::string three = layoutRows(3);
    three.replace(three.find("\"location_name 2\""), 17, "\"location_name 2\",\"extra\"");
    ASSERT_EQ(ReplyTableRules::applyUserComponents(layout("{\"response\": 1," + upgrade + three + "}"), 5),
              1);
    EXPECT_EQ(rows(f::table, f::id, f::version, f::build), (std::vector<std::string>{"1|1.7|5", "2|1.6|3"}));
    auto read = [&] {
        return rows(v::table, v::id, v::id_skin, v::location_name, v::location_name_tag,
                    v::location_utc_offset, v::name_de_components, v::location_last_update);
    };
    auto stored = read();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0],
              "10|0|location_name 0|location_name_tag 0|0.5|name_de_components 0|location_last_update 0");
    EXPECT_EQ(stored[2],
              "12|2|location_name 2|location_name_tag 2|2.5|name_de_components 2|location_last_update 2");
    stored = read();

    struct Case {
        const char* name;
        UserComponentsResponse reply;
        std::int64_t appBuild;
        Fetch fetch;
        std::int64_t status;
    };
    const std::vector<Case> unchanged = {
        {"a newer build is required", layout("{\"response\": 1," + upgrade + layoutRows(1) + "}"), 4,
         Fetch::main, -2},
        {"status 2 needs the build too", layout("{\"response\": 2," + upgrade + "}"), 4, Fetch::main, -2},
        {"status 2 with rows", layout("{\"response\": 2," + upgrade + layoutRows(1) + "}"), 5, Fetch::main,
         2},
        {"no build to test",
         layout(R"({"response": 1, "force_upgrade_id": [], "force_upgrade_version": [],
             "force_upgrade_build": [])" +
                layoutRows(1) + "}"),
         5, Fetch::main, -1},
        {"a row list shorter than id",
         layout("{\"response\": 1," + upgrade + layoutRows(2, "id_skin") + ",\"id_skin\":[0]}"), 5,
         Fetch::main, -1},
        {"a row list absent",
         layout("{\"response\": 1," + upgrade + layoutRows(2, "location_latitude") + "}"), 5, Fetch::main,
         -1},
        {"no id", layout("{\"response\": 1," + upgrade + layoutRows(2, "id") + "}"), 5, Fetch::main, -1},
        {"a short force-upgrade list",
         layout(R"({"response": 1, "force_upgrade_id": [1, 2], "force_upgrade_version": ["1.7"],
             "force_upgrade_build": [5, 3])" +
                layoutRows(1) + "}"),
         5, Fetch::main, -1},
        {"status null", layout("{\"response\": null," + upgrade + layoutRows(1) + "}"), 5, Fetch::main, -1},
        {"status 0", layout("{\"response\": 0," + upgrade + layoutRows(1) + "}"), 5, Fetch::main, -1},
        {"the undecodable placeholder", UserComponentsResponse::placeholder(0), 5, Fetch::main, -1},
        {"no connection", UserComponentsResponse::placeholder(-3), 5, Fetch::main, -3},
        {"maintenance", UserComponentsResponse::placeholder(-4), 5, Fetch::main, -4},
        {"no connection, editor", UserComponentsResponse::placeholder(-3), 5, Fetch::editorReload, -1},
        {"maintenance, editor", UserComponentsResponse::placeholder(-4), 5, Fetch::editorReload, -1},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyTableRules::applyUserComponents(c.reply, c.appBuild, c.fetch), c.status);
        EXPECT_EQ(read(), stored);
        EXPECT_EQ(count(f::table), 2u);
    }

    // An empty layout empties the dashboard and rewrites the force-upgrade list.
    ASSERT_EQ(ReplyTableRules::applyUserComponents(
                  layout(R"({"response": 1, "force_upgrade_id": [4], "force_upgrade_version": ["2.0"],
                      "force_upgrade_build": [1])" +
                         layoutRows(0) + "}"),
                  1, Fetch::editorReload),
              1);
    EXPECT_EQ(count(v::table), 0u);
    EXPECT_EQ(rows(f::table, f::id, f::version, f::build), std::vector<std::string>{"4|2.0|1"});
}

TEST(ReplyTableRulesBuild, TheAppBuildIsTheBundleVersionAsANumber) {
    EXPECT_EQ(std::to_string(ReplyTableRules::appBuildNumber()),
              platform::core::Bundle::main().buildNumber());
}

}  // namespace
