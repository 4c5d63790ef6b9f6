#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SqlTestSupport.h"
#include "platform/sql/Table.h"

using namespace sqltest;

namespace {

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(db.run(place::create())); }

    TempFolder folder;
    sql::Connection db = openOrFail(folder.file("stratovane.sqlite3"));
};

}  // namespace

TEST_F(TableTest, CreateDeclaresTheColumnsInOrderWithTypesNotNullAndKey) {
    auto info = db.tableInfo(place::table);
    ASSERT_TRUE(info);
    const std::vector<sql::ColumnInfo> expected = {
        {"id", "INTEGER", true, 1, std::nullopt},
        {"current", "INTEGER", true, 0, std::nullopt},
        {"location_order", "INTEGER", true, 0, std::nullopt},
        {"name", "TEXT", true, 0, std::nullopt},
        {"name_tag", "TEXT", false, 0, std::nullopt},
        {"utc_offset", "REAL", true, 0, std::nullopt},
    };
    EXPECT_EQ(*info, expected);

    // AUTOINCREMENT keeps its counter in SQLite's own sequence table.
    auto tables = db.tableNames();
    ASSERT_TRUE(tables);
    EXPECT_EQ(*tables, (std::vector<std::string>{"place", "sqlite_sequence"}));

    auto missing = db.tableInfo(sql::Table{"nowhere"});
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->empty());
}

TEST_F(TableTest, CreateIfNotExistsAgainChangesNothing) {
    ASSERT_TRUE(db.run(place::insert({1, 1, 0, "Here", std::nullopt, 2.0})));
    auto before = db.tableInfo(place::table);
    ASSERT_TRUE(before);

    EXPECT_TRUE(db.run(place::create()));
    auto reopened = openOrFail(folder.file("stratovane.sqlite3"));
    EXPECT_TRUE(reopened.run(place::create()));

    EXPECT_EQ(*reopened.tableInfo(place::table), *before);
    EXPECT_EQ(ids(placeRows(reopened)), (std::vector<std::int64_t>{1}));

    // Without IF NOT EXISTS an existing table is an error.
    auto plain = db.run(place::table.create({sql::primaryKey(place::id), place::name}));
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.error().message, "table \"place\" already exists");
}

TEST_F(TableTest, CreateIfNotExistsLeavesATableWithOtherColumnsAlone) {
    constexpr sql::Table other{"other"};
    constexpr sql::Column<std::string> label{"label"};
    ASSERT_TRUE(db.execute("CREATE TABLE \"other\" (\"label\" TEXT)"));
    ASSERT_TRUE(db.run(other.insert({label.set("kept")})));

    ASSERT_TRUE(
        db.run(other.create({sql::primaryKey(place::id), place::name, place::utcOffset}).ifNotExists()));

    auto info = db.tableInfo(other);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->size(), 1u);
    EXPECT_EQ((*info)[0].name, "label");
    auto rows = db.run(other.select());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(*(*rows)[0].get(label), "kept");
}

TEST_F(TableTest, InsertSelectAndDeleteRoundTrip) {
    const std::vector<place::Row> written = {
        {0, 1, 0, "Device", std::nullopt, 1.0},
        {12, 0, 1, "Rome", "RM", 1.0},
        {7, 0, 2, "New York", "NY", -5.0},
    };
    for (const auto& r : written) {
        auto id = db.run(place::insert(r));
        ASSERT_TRUE(id) << id.error().description();
        EXPECT_EQ(*id, r.id);
    }
    auto rows = placeRows(db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{0, 7, 12}));
    EXPECT_EQ(rows[1].name, "New York");
    EXPECT_EQ(rows[1].nameTag, std::optional<std::string>("NY"));
    EXPECT_DOUBLE_EQ(rows[1].utcOffset, -5.0);
    EXPECT_EQ(rows[0].nameTag, std::nullopt);

    auto one = db.run(place::table.deleteRows(place::id == 7));
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, 1);
    EXPECT_EQ(ids(placeRows(db)), (std::vector<std::int64_t>{0, 12}));

    auto all = db.run(place::table.deleteRows());
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, 2);
    auto none = db.run(place::table.deleteRows());
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, 0);
    EXPECT_TRUE(placeRows(db).empty());
}

TEST_F(TableTest, AnInsertWithoutIdGetsANumberAboveEveryIdTheTableHeld) {
    auto insertWithoutId = [&](const char* name) {
        return db.run(place::table.insert({place::current.set(0), place::locationOrder.set(0),
                                           place::name.set(name), place::utcOffset.set(0.0)}));
    };
    EXPECT_EQ(*insertWithoutId("a"), 1);
    ASSERT_TRUE(db.run(place::insert({40, 0, 0, "b", std::nullopt, 0.0})));
    EXPECT_EQ(*insertWithoutId("c"), 41);
    ASSERT_TRUE(db.run(place::table.deleteRows()));
    EXPECT_EQ(*insertWithoutId("d"), 42);
}

// A connection reuses the prepared statement of the last insert's shape: inserts whose columns
// differ (in set or in order) must each still write their own columns.
TEST_F(TableTest, InsertsOfDifferentShapesInTurnEachWriteTheirOwnColumns) {
    auto inOrder = [&](std::int64_t id, const char* name, double offset) {
        return db.run(
            place::table.insert({place::id.set(id), place::current.set(0), place::locationOrder.set(id),
                                 place::name.set(name), place::utcOffset.set(offset)}));
    };
    auto reversed = [&](std::int64_t id, const char* name, double offset) {
        return db.run(
            place::table.insert({place::utcOffset.set(offset), place::name.set(name),
                                 place::locationOrder.set(id), place::current.set(1), place::id.set(id)}));
    };
    auto withTag = [&](std::int64_t id, const char* name) {
        return db.run(place::insert({id, 0, id, name, "T", 2.0}));
    };
    ASSERT_TRUE(inOrder(1, "one", 1.5));
    ASSERT_TRUE(reversed(2, "two", -2.5));
    ASSERT_TRUE(withTag(3, "three"));
    ASSERT_TRUE(inOrder(4, "four", 4.5));
    ASSERT_TRUE(reversed(5, "five", -5.5));

    auto rows = placeRows(db);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<place::Row> expected = {
        {1, 0, 1, "one", std::nullopt, 1.5},   {2, 1, 2, "two", std::nullopt, -2.5},
        {3, 0, 3, "three", "T", 2.0},          {4, 0, 4, "four", std::nullopt, 4.5},
        {5, 1, 5, "five", std::nullopt, -5.5},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].current, expected[i].current);
        EXPECT_EQ(rows[i].locationOrder, expected[i].locationOrder);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].nameTag, expected[i].nameTag);
        EXPECT_DOUBLE_EQ(rows[i].utcOffset, expected[i].utcOffset);
    }
}

TEST_F(TableTest, NotNullColumnsRefuseNullAndOptionalColumnsTakeIt) {
    constexpr sql::Column<std::optional<std::string>> nullableName{"name"};
    constexpr sql::Column<std::optional<double>> nullableOffset{"utc_offset"};
    auto base = [](std::vector<sql::Assignment> extra) {
        std::vector<sql::Assignment> values = {place::current.set(0), place::locationOrder.set(0)};
        values.insert(values.end(), extra.begin(), extra.end());
        return place::table.insert(values);
    };
    struct Case {
        const char* what;
        sql::Insert insert;
        const char* failure;  // nullptr when the insert must succeed
    };
    const std::vector<Case> cases = {
        {"all set, tag NULL",
         base({place::name.set("a"), place::nameTag.set(std::nullopt), place::utcOffset.set(1)}), nullptr},
        {"name left out", base({place::utcOffset.set(1.0)}), "NOT NULL constraint failed: place.name"},
        {"name bound NULL", base({nullableName.set(std::nullopt), place::utcOffset.set(1.0)}),
         "NOT NULL constraint failed: place.name"},
        {"offset bound NULL", base({place::name.set("a"), nullableOffset.set(std::nullopt)}),
         "NOT NULL constraint failed: place.utc_offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = db.run(c.insert);
        if (c.failure == nullptr) {
            EXPECT_TRUE(result) << result.error().description();
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().code, SQLITE_CONSTRAINT);
            EXPECT_EQ(result.error().extendedCode, SQLITE_CONSTRAINT_NOTNULL);
            EXPECT_EQ(result.error().message, c.failure);
        }
    }
    EXPECT_EQ(placeRows(db).size(), 1u);
}

TEST_F(TableTest, ASecondRowWithTheSameIdIsRefused) {
    ASSERT_TRUE(db.run(place::insert({5, 0, 0, "first", std::nullopt, 0.0})));
    auto second = db.run(place::insert({5, 0, 1, "second", std::nullopt, 0.0}));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().description(), "UNIQUE constraint failed: place.id (code: 19)");
    auto rows = placeRows(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "first");
}

TEST_F(TableTest, TextIsStoredVerbatimAndFoundByEquality) {
    const std::vector<std::string> texts = {
        "O'Brien",
        "\"double\" and 'single' quotes",
        "x'); DROP TABLE \"place\"; --",
        "1 OR 1=1",
        "? ?1 :name @p $v",
        "%_ LIKE wildcards",
        "Zürich, 東京, Αθήνα",
        "",
        std::string("nul\0inside", 10),
        std::string(10000, 'w'),
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(db.run(place::insert({static_cast<std::int64_t>(i + 1), 0, 0, texts[i], texts[i], 0.0})));
    }
    auto rows = placeRows(db);
    ASSERT_EQ(rows.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, texts[i]);
        EXPECT_EQ(rows[i].nameTag, texts[i]);
        auto found = db.run(place::table.select().where(place::name == texts[i]));
        ASSERT_TRUE(found);
        ASSERT_EQ(found->size(), 1u);
        EXPECT_EQ(*(*found)[0].get(place::id), static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(*db.tableNames(), (std::vector<std::string>{"place", "sqlite_sequence"}));
}
