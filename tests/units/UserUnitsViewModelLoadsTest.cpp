// The per-category loads of the unit model and the named active-option
// lookup, on a real database file in a temporary home.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UnitsTestSupport.h"
#include "platform/core/Console.h"
#include "storage/LocalDatabase.h"
#include "units/UserUnitsTable.h"
#include "units/UserUnitsViewModel.h"

using platform::core::Console;
using namespace units_testing;

namespace {

using Load = void (UserUnitsViewModel::*)(const UserUnitsViewModel::LoadCompletion&);

struct Lookup {
    const char* name;
    Load load;
    UnitCategory category;
    UnitRows UserUnitsViewModel::*list;
};

const std::vector<Lookup> kLookups = {
    {"temperature", &UserUnitsViewModel::loadTemperatureUnit, UnitCategory::temperature,
     &UserUnitsViewModel::userUnitsTemperatureLocalDB},
    {"distance", &UserUnitsViewModel::loadDistanceUnit, UnitCategory::distance,
     &UserUnitsViewModel::userUnitsDistanceLocalDB},
    {"pressure", &UserUnitsViewModel::loadPressureUnit, UnitCategory::pressure,
     &UserUnitsViewModel::userUnitsPressureLocalDB},
    {"precipitation", &UserUnitsViewModel::loadPrecipitationUnit, UnitCategory::precipitation,
     &UserUnitsViewModel::userUnitsPrecipitationLocalDB},
    {"time", &UserUnitsViewModel::loadTimeUnit, UnitCategory::time,
     &UserUnitsViewModel::userUnitsTimeLocalDB},
    {"wind", &UserUnitsViewModel::loadWindUnit, UnitCategory::wind,
     &UserUnitsViewModel::userUnitsWindLocalDB},
};

// Runs a load and checks that it called back exactly once before returning.
UnitRows run(UserUnitsViewModel& model, Load load) {
    std::vector<UnitRows> calls;
    (model.*load)([&](const UnitRows& rows) { calls.push_back(rows); });
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? UnitRows{} : calls[0];
}

const UnitRows kPlaceholder{UserUnitsViewLocalDB::placeholder()};

class UserUnitsViewModelLoadsTest : public ::testing::Test {
  protected:
    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
};

}  // namespace

TEST_F(UserUnitsViewModelLoadsTest, EachCategoryReadsItsOwnRowsOrThePlaceholder) {
    DatabaseViewModel tables;
    UserUnitsViewModel model;
    {
        Console::Capture console;
        for (const Lookup& l : kLookups) {
            SCOPED_TRACE(l.name);
            EXPECT_EQ(run(model, l.load), kPlaceholder);
            EXPECT_EQ(model.activeUnit(l.category), unitCategoryInfo(l.category).defaultOption());
        }
        EXPECT_TRUE(console.lines().empty());
    }

    // One stored row per category, each with its category's second option,
    // and rows of another user, which count like any other.
    const std::vector<std::pair<std::int64_t, std::int64_t>> stored = {{1, 2},  {2, 5},  {3, 11},
                                                                       {4, 17}, {5, 13}, {6, 15}};
    std::vector<UserUnitsViewLocalDB> rows;
    for (auto [unit, option] : stored) rows.push_back(unitRow(unit * 10, unit, option, 1000 + unit));
    storeUnitRows(rows);
    for (const Lookup& l : kLookups) {
        SCOPED_TRACE(l.name);
        auto handed = run(model, l.load);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0], rows[static_cast<std::size_t>(l.category) - 1]);
        EXPECT_EQ(model.*l.list, handed);
        EXPECT_EQ(model.activeUnit(l.category), rows[static_cast<std::size_t>(l.category) - 1].units_id);
    }
}

TEST_F(UserUnitsViewModelLoadsTest, RowsComeInIdOrderAndEachRunReplacesTheList) {
    DatabaseViewModel tables;
    UserUnitsViewModel model;
    storeUnitRows({unitRow(7, 5, 13), unitRow(3, 5, 12)});
    auto first = run(model, &UserUnitsViewModel::loadTimeUnit);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, 3);
    EXPECT_EQ(first[1].id, 7);
    EXPECT_EQ(model.activeUnit(UnitCategory::time), UnitOption::hours24);

    {
        auto db = LocalDatabase::open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->run(tables::user_units_view::table.deleteRows(tables::user_units_view::id == 3)));
    }
    auto second = run(model, &UserUnitsViewModel::loadTimeUnit);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].id, 7);
    EXPECT_EQ(model.userUnitsTimeLocalDB.size(), 1u);
    EXPECT_EQ(model.activeUnit(UnitCategory::time), UnitOption::hours12);
}

TEST_F(UserUnitsViewModelLoadsTest, AnOptionOfAnotherCategoryCountsAsTheDefault) {
    DatabaseViewModel tables;
    UserUnitsViewModel model;
    storeUnitRows({unitRow(1, 1, UnitOption::millimetres)});
    EXPECT_EQ(run(model, &UserUnitsViewModel::loadTemperatureUnit)[0].units_id, UnitOption::millimetres);
    EXPECT_EQ(model.activeUnit(UnitCategory::temperature), UnitOption::celsius);
}

TEST_F(UserUnitsViewModelLoadsTest, FailuresHandThePlaceholderAfterOneLine) {
    UserUnitsViewModel model;
    // No file yet: opening creates an empty one, whose missing table fails the select.
    {
        Console::Capture console;
        EXPECT_EQ(run(model, &UserUnitsViewModel::loadWindUnit), kPlaceholder);
        EXPECT_EQ(console.lines().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(LocalDatabase::path()));
        EXPECT_TRUE(model.userUnitsWindLocalDB.empty());
    }
    // A table from an older file whose columns allow NULL: the row with a
    // missing value is skipped without a line, the readable one is kept.
    {
        auto db = LocalDatabase::open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(
            "CREATE TABLE \"user_units_view\" (\"id\" INTEGER PRIMARY KEY, \"id_user\" INTEGER, \"unit_id\" "
            "INTEGER, \"unit_name_en\" TEXT, \"unit_name_it\" TEXT, \"unit_name_es\" TEXT, \"unit_name_fr\" "
            "TEXT, "
            "\"unit_name_de\" TEXT, \"units_id\" INTEGER, \"units_name_en\" TEXT, \"units_name_it\" TEXT, "
            "\"units_name_es\" TEXT, \"units_name_fr\" TEXT, \"units_name_de\" TEXT, \"last_update\" TEXT)"));
        ASSERT_TRUE(
            db->execute("INSERT INTO \"user_units_view\" VALUES (1, 42, 4, 'Wind', '', '', '', '', 19, "
                        "'kn', '', '', '', '', NULL)"));
        ASSERT_TRUE(
            db->execute("INSERT INTO \"user_units_view\" VALUES (2, 42, 4, 'Wind', '', '', '', '', 18, "
                        "'m/s', '', '', '', '', '2026-12-21')"));
    }
    {
        Console::Capture console;
        auto rows = run(model, &UserUnitsViewModel::loadWindUnit);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].id, 2);
        EXPECT_EQ(model.activeUnit(UnitCategory::wind), UnitOption::metresPerSecond);
        EXPECT_TRUE(console.lines().empty());
    }
    // A file that is no database: one line, the placeholder, the list kept.
    std::ofstream(LocalDatabase::path(), std::ios::trunc) << std::string(2048, 'x');
    {
        Console::Capture console;
        EXPECT_EQ(run(model, &UserUnitsViewModel::loadWindUnit), kPlaceholder);
        EXPECT_EQ(console.lines().size(), 1u);
        EXPECT_EQ(model.userUnitsWindLocalDB.size(), 1u);
    }
}

TEST_F(UserUnitsViewModelLoadsTest, TilesComingOnScreenShareAReadOfTheTableAsItStands) {
    // Tiles keep the rows they read; one that comes on screen takes the table as it stands: the
    // rows another tile read while the file is unwritten since, without a connection of its own,
    // and a read of its own after any write (through the table, straight into the file from
    // another connection, or a new file in its place).
    DatabaseViewModel tables;
    storeUnitRows({unitRow(1, 5, 12)});
    auto comesOnScreen = [] {
        auto tile = std::make_unique<UserUnitsViewModel>();
        tile->keepLoadedRows();
        tile->forgetKeptRows();
        return tile;
    };
    auto first = comesOnScreen();
    const std::uint64_t before = LocalDatabase::opens();
    EXPECT_EQ(run(*first, &UserUnitsViewModel::loadTimeUnit), UnitRows{unitRow(1, 5, 12)});
    EXPECT_EQ(LocalDatabase::opens(), before + 1);

    auto second = comesOnScreen();
    EXPECT_EQ(run(*second, &UserUnitsViewModel::loadTimeUnit), UnitRows{unitRow(1, 5, 12)});
    EXPECT_EQ(second->userUnitsTimeLocalDB, UnitRows{unitRow(1, 5, 12)});
    EXPECT_EQ(second->activeUnit(UnitCategory::time), 12);
    EXPECT_EQ(LocalDatabase::opens(), before + 1) << "the second tile opened the database";
    // Another category is read once too.
    EXPECT_EQ(run(*second, &UserUnitsViewModel::loadWindUnit), kPlaceholder);
    EXPECT_EQ(LocalDatabase::opens(), before + 2);

    struct Write {
        const char* how;
        std::function<void()> write;
    };
    const Write writes[] = {
        {"another connection", [] { storeUnitRows({unitRow(2, 5, 13)}); }},
        {"the table",
         [] {
             auto db = LocalDatabase::open();
             ASSERT_TRUE(db);
             UserUnitsTable::rewrite(*db, {unitRow(3, 5, 13)});
         }},
        {"a new file",
         [] {
             std::filesystem::remove(LocalDatabase::path());
             std::filesystem::remove(LocalDatabase::path().string() + "-wal");
             std::filesystem::remove(LocalDatabase::path().string() + "-shm");
             DatabaseViewModel again;
             storeUnitRows({unitRow(4, 5, 11)});
         }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.how);
        w.write();
        auto tile = comesOnScreen();
        const std::uint64_t opened = LocalDatabase::opens();
        const UnitRows rows = run(*tile, &UserUnitsViewModel::loadTimeUnit);
        EXPECT_EQ(LocalDatabase::opens(), opened + 1) << "read again";
        EXPECT_EQ(rows, storedUnitRows()) << "as the table holds";
        UserUnitsViewModel reader;
        run(reader, &UserUnitsViewModel::loadTimeUnit);
        EXPECT_EQ(tile->activeUnit(UnitCategory::time), reader.activeUnit(UnitCategory::time));
    }
}
