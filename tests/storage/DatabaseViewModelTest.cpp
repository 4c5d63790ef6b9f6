#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Paths.h"
#include "platform/sql/Sql.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "support/TempHome.h"

namespace sql = platform::sql;
using platform::core::Console;

namespace {

// The expected schema, written independently of the code that creates it:
// one column as "name TYPE", a trailing "?" when the column may hold NULL.
struct ExpectedTable {
    std::string name;
    std::vector<std::string> columns;
};

const std::vector<ExpectedTable>& expectedSchema() {
    static const std::vector<ExpectedTable> schema = {
        {"user", {"id INTEGER", "email TEXT", "name TEXT", "surname TEXT", "active INTEGER"}},
        {"component",
         {"id INTEGER", "build_active INTEGER", "component_order INTEGER", "name_en TEXT", "name_it TEXT",
          "name_es TEXT", "name_fr TEXT", "name_de TEXT"}},
        {"components",
         {"id INTEGER", "id_component INTEGER", "build_active INTEGER", "components_order INTEGER",
          "image TEXT", "name_en TEXT", "name_it TEXT", "name_es TEXT", "name_fr TEXT", "name_de TEXT"}},
        {"force_upgrade", {"id INTEGER", "version TEXT", "build INTEGER"}},
        {"location",
         {"id INTEGER", "id_user INTEGER", "active INTEGER", "current INTEGER", "location_order INTEGER",
          "name TEXT", "name_tag TEXT?", "region TEXT?", "country TEXT?", "timezone_id TEXT?",
          "utc_offset REAL", "latitude TEXT", "longitude TEXT", "last_update TEXT"}},
        {"user_components_view",
         {"id INTEGER",
          "id_user INTEGER",
          "id_location INTEGER",
          "id_component INTEGER",
          "id_components INTEGER",
          "id_skin INTEGER",
          "name_en_component TEXT",
          "name_it_component TEXT",
          "name_es_component TEXT",
          "name_fr_component TEXT",
          "name_de_component TEXT",
          "image_components TEXT",
          "name_en_components TEXT",
          "name_it_components TEXT",
          "name_es_components TEXT",
          "name_fr_components TEXT",
          "name_de_components TEXT",
          "user_components_active INTEGER",
          "component_order INTEGER",
          "components_order INTEGER",
          "last_update TEXT",
          "location_active INTEGER",
          "location_current INTEGER",
          "location_location_order INTEGER",
          "location_name TEXT",
          "location_name_tag TEXT?",
          "location_region TEXT?",
          "location_country TEXT?",
          "location_timezone_id TEXT?",
          "location_utc_offset REAL",
          "location_latitude TEXT",
          "location_longitude TEXT",
          "location_last_update TEXT"}},
        {"user_units_view",
         {"id INTEGER", "id_user INTEGER", "unit_id INTEGER", "unit_name_en TEXT", "unit_name_it TEXT",
          "unit_name_es TEXT", "unit_name_fr TEXT", "unit_name_de TEXT", "units_id INTEGER",
          "units_name_en TEXT", "units_name_it TEXT", "units_name_es TEXT", "units_name_fr TEXT",
          "units_name_de TEXT", "last_update TEXT"}},
        {"location_user_components_view",
         {"id INTEGER", "id_user INTEGER", "active INTEGER", "current INTEGER", "location_order INTEGER",
          "name TEXT", "name_tag TEXT?", "region TEXT?", "country TEXT?", "timezone_id TEXT?",
          "utc_offset REAL", "latitude TEXT", "longitude TEXT", "last_update TEXT",
          "user_components_num INTEGER"}},
    };
    return schema;
}

sql::ColumnInfo expectedColumn(const std::string& column, bool first) {
    auto blank = column.find(' ');
    std::string type = column.substr(blank + 1);
    bool nullable = !type.empty() && type.back() == '?';
    if (nullable) type.pop_back();
    return sql::ColumnInfo{column.substr(0, blank), type, !nullable, first ? 1 : 0, std::nullopt};
}

sql::Connection openDatabase() {
    auto db = LocalDatabase::open();
    EXPECT_TRUE(db) << (db ? "" : db.error().description());
    return std::move(*db);
}

// The table constants by name (the builder takes only compile-time names).
std::map<std::string, sql::Table> tablesByName() {
    return {{"user", tables::user::table},
            {"component", tables::component::table},
            {"components", tables::components::table},
            {"force_upgrade", tables::force_upgrade::table},
            {"location", tables::location::table},
            {"user_components_view", tables::user_components_view::table},
            {"user_units_view", tables::user_units_view::table},
            {"location_user_components_view", tables::location_user_components_view::table}};
}

std::vector<std::string> sortedExpectedNames() {
    std::vector<std::string> names = {"sqlite_sequence"};
    for (const ExpectedTable& t : expectedSchema()) names.push_back(t.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(DatabaseViewModelTest, AnEmptyFolderGetsTheDatabaseFileWithExactlyTheEightTables) {
    testing_support::TempHome home;
    Console::Capture console;
    DatabaseViewModel model;

    EXPECT_TRUE(console.lines().empty());
    auto expectedPath = platform::core::Paths::documents().string() + "/stratovane_1_4-0.sqlite3";
    EXPECT_EQ(LocalDatabase::path().string(), expectedPath);
    EXPECT_TRUE(std::filesystem::exists(expectedPath));

    auto db = openDatabase();
    EXPECT_EQ(*db.tableNames(), sortedExpectedNames());
    auto byName = tablesByName();
    for (const ExpectedTable& expected : expectedSchema()) {
        SCOPED_TRACE(expected.name);
        std::vector<sql::ColumnInfo> columns;
        for (std::size_t i = 0; i < expected.columns.size(); ++i)
            columns.push_back(expectedColumn(expected.columns[i], i == 0));
        auto info = db.tableInfo(byName.at(expected.name));
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, columns);
        auto rows = db.run(byName.at(expected.name).select());
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->empty());
    }
}

TEST(DatabaseViewModelTest, ASecondRunLogsNothingAndKeepsTablesAndRows) {
    testing_support::TempHome home;
    DatabaseViewModel first;
    {
        auto db = openDatabase();
        using namespace tables::force_upgrade;
        ASSERT_TRUE(db.run(table.insert({id.set(3), version.set("1.7.5"), build.set(57)})));
    }
    auto fileBefore = contentOf(LocalDatabase::path());

    Console::Capture console;
    DatabaseViewModel second;
    second.createTables();
    EXPECT_TRUE(console.lines().empty());

    auto db = openDatabase();
    EXPECT_EQ(*db.tableNames(), sortedExpectedNames());
    auto rows = db.run(tables::force_upgrade::table.select());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(*(*rows)[0].get(tables::force_upgrade::version), "1.7.5");
    EXPECT_EQ(*(*rows)[0].get(tables::force_upgrade::build), 57);
    EXPECT_EQ(contentOf(LocalDatabase::path()), fileBefore);
}

TEST(DatabaseViewModelTest, AFileThatIsNoDatabaseGivesOneLineAndCreatesNothing) {
    testing_support::TempHome home;
    const std::string content = std::string(2048, 'x') + "\nthis is not a database\n";
    std::ofstream(LocalDatabase::path(), std::ios::binary) << content;

    Console::Capture console;
    DatabaseViewModel model;
    EXPECT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(contentOf(LocalDatabase::path()), content);
}

TEST(DatabaseViewModelTest, PresentTablesKeepTheirColumnsAndRowsWhileMissingOnesAreCreated) {
    testing_support::TempHome home;
    {
        auto db = openDatabase();
        ASSERT_TRUE(db.execute("CREATE TABLE \"location\" (\"id\" INTEGER PRIMARY KEY, \"place\" TEXT)"));
        ASSERT_TRUE(db.execute("INSERT INTO \"location\" VALUES (5, 'Rome')"));
    }
    Console::Capture console;
    DatabaseViewModel model;
    EXPECT_TRUE(console.lines().empty());

    auto db = openDatabase();
    EXPECT_EQ(*db.tableNames(), sortedExpectedNames());
    auto info = db.tableInfo(tables::location::table);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->size(), 2u);
    EXPECT_EQ((*info)[1].name, "place");
    EXPECT_EQ(db.run(tables::location::table.select())->size(), 1u);
}

TEST(DatabaseViewModelTest, AFailingCreateStopsTheRunAfterOneLine) {
    testing_support::TempHome home;
    {
        // An index named like the third table makes its create statement fail.
        auto db = openDatabase();
        ASSERT_TRUE(db.execute("CREATE TABLE \"other\" (\"x\" INTEGER)"));
        ASSERT_TRUE(db.execute("CREATE INDEX \"components\" ON \"other\" (\"x\")"));
    }
    Console::Capture console;
    DatabaseViewModel model;
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("components"), std::string::npos) << console.lines()[0];

    auto db = openDatabase();
    EXPECT_EQ(*db.tableNames(), (std::vector<std::string>{"component", "other", "sqlite_sequence", "user"}));
}

TEST(DatabaseViewModelTest, NullableColumnsTakeNullAndKeysAreNeverReused) {
    testing_support::TempHome home;
    DatabaseViewModel model;
    auto db = openDatabase();
    using namespace tables::location;
    auto place = [&](std::int64_t key) {
        return std::vector<sql::Assignment>{id.set(key),
                                            id_user.set(1),
                                            active.set(1),
                                            current.set(0),
                                            location_order.set(1),
                                            name.set("Rome"),
                                            name_tag.set(std::nullopt),
                                            region.set(std::nullopt),
                                            country.set(std::nullopt),
                                            timezone_id.set(std::nullopt),
                                            utc_offset.set(1.0),
                                            latitude.set("41.9"),
                                            longitude.set("12.5"),
                                            last_update.set("2026-12-21 10:00:00")};
    };
    EXPECT_TRUE(db.run(table.insert(place(40))));

    struct Refused {
        const char* column;
    };
    for (Refused r : {Refused{"name"}, Refused{"utc_offset"}, Refused{"latitude"}}) {
        SCOPED_TRACE(r.column);
        auto values = place(41);
        std::erase_if(values, [&](const sql::Assignment& a) { return a.column.text() == r.column; });
        auto inserted = db.run(table.insert(values));
        ASSERT_FALSE(inserted);
        EXPECT_NE(inserted.error().message.find("NOT NULL"), std::string::npos) << inserted.error().message;
    }

    ASSERT_EQ(*db.run(table.deleteRows()), 1);
    auto values = place(0);
    values.erase(values.begin());  // no id: the table picks one
    auto fresh = db.run(table.insert(values));
    ASSERT_TRUE(fresh);
    EXPECT_GT(*fresh, 40);
}
