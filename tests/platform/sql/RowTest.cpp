#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "SqlTestSupport.h"
#include "platform/sql/Row.h"

using namespace sqltest;

namespace {

// A table without NOT NULL, so that tests can store values that do not fit the app's columns.
constexpr sql::Table loose{"loose"};
constexpr sql::Column<std::optional<std::int64_t>> anyInteger{"number"};
constexpr sql::Column<std::optional<std::string>> anyText{"label"};
constexpr sql::Column<std::optional<double>> anyReal{"real"};

constexpr sql::Column<std::int64_t> number{"number"};
constexpr sql::Column<std::string> label{"label"};
constexpr sql::Column<double> real{"real"};
constexpr sql::Column<std::string> numberAsText{"number"};
constexpr sql::Column<std::int64_t> labelAsInteger{"label"};

class RowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.run(loose.create({sql::primaryKey(place::id), anyInteger, anyText, anyReal})));
    }

    sql::Row only(const std::vector<sql::Assignment>& values) {
        EXPECT_TRUE(db.run(loose.deleteRows()));
        EXPECT_TRUE(db.run(loose.insert(values)));
        auto rows = db.run(loose.select());
        if (!rows || rows->size() != 1) {
            ADD_FAILURE() << "expected one row";
            std::abort();
        }
        return (*rows)[0];
    }

    TempFolder folder;
    sql::Connection db = openOrFail(folder.file("stratovane.sqlite3"));
};

}  // namespace

TEST_F(RowTest, ReadsThatDoNotFitTheColumnTypeAreErrors) {
    struct Case {
        const char* what;
        std::vector<sql::Assignment> stored;
        std::function<sql::Result<void>(const sql::Row&)> read;
        std::string message;
    };
    auto asVoid = [](auto result) -> sql::Result<void> {
        if (!result) return result.error();
        return {};
    };
    const std::vector<Case> cases = {
        {"NULL in an integer column",
         {anyInteger.set(std::nullopt)},
         [&](const sql::Row& r) { return asVoid(r.get(number)); },
         "column \"number\" holds NULL, expected INTEGER"},
        {"NULL in a text column",
         {anyText.set(std::nullopt)},
         [&](const sql::Row& r) { return asVoid(r.get(label)); },
         "column \"label\" holds NULL, expected TEXT"},
        {"NULL in a real column",
         {anyReal.set(std::nullopt)},
         [&](const sql::Row& r) { return asVoid(r.get(real)); },
         "column \"real\" holds NULL, expected REAL"},
        {"integer read as text",
         {number.set(5)},
         [&](const sql::Row& r) { return asVoid(r.get(numberAsText)); },
         "column \"number\" holds INTEGER, expected TEXT"},
        {"text read as integer",
         {label.set("five")},
         [&](const sql::Row& r) { return asVoid(r.get(labelAsInteger)); },
         "column \"label\" holds TEXT, expected INTEGER"},
        {"real read as integer",
         {anyReal.set(1.5)},
         [&](const sql::Row& r) { return asVoid(r.get(sql::Column<std::int64_t>{"real"})); },
         "column \"real\" holds REAL, expected INTEGER"},
        {"text read as optional integer",
         {label.set("five")},
         [&](const sql::Row& r) { return asVoid(r.get(sql::Column<std::optional<std::int64_t>>{"label"})); },
         "column \"label\" holds TEXT, expected INTEGER"},
        {"a column the row lacks",
         {number.set(1)},
         [&](const sql::Row& r) { return asVoid(r.get(place::name)); },
         "no column \"name\" in the row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = c.read(only(c.stored));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, SQLITE_MISMATCH);
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST_F(RowTest, ReadsThatFitGiveTheStoredValue) {
    auto row = only({number.set(-9007199254740993), label.set("text"), real.set(2.5)});
    EXPECT_EQ(*row.get(number), -9007199254740993);
    EXPECT_EQ(*row.get(label), "text");
    EXPECT_DOUBLE_EQ(*row.get(real), 2.5);
    EXPECT_EQ(*row.get(anyInteger), std::optional<std::int64_t>(-9007199254740993));

    auto empty = only({});
    EXPECT_EQ(*empty.get(anyInteger), std::nullopt);
    EXPECT_EQ(*empty.get(anyText), std::nullopt);
    EXPECT_EQ(*empty.get(anyReal), std::nullopt);

    // A whole number in a REAL column reads as a double.
    auto whole = only({real.set(3.0)});
    EXPECT_DOUBLE_EQ(*whole.get(real), 3.0);
    auto integerInReal = only({sql::Column<std::int64_t>{"real"}.set(4)});
    EXPECT_DOUBLE_EQ(*integerInReal.get(real), 4.0);
}

TEST_F(RowTest, ReadAndAsReportTheFirstColumnThatDoesNotFit) {
    struct Record {
        std::optional<std::int64_t> number;
        std::optional<std::string> label;
        std::optional<double> real;
    };
    auto good = only({number.set(1), label.set("a"), real.set(0.5)});
    auto record = good.as<Record>(number, label, real);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, 1);
    EXPECT_EQ(record->label, "a");
    EXPECT_EQ(record->real, 0.5);
    auto tuple = good.read(label, number);
    ASSERT_TRUE(tuple);
    EXPECT_EQ(*tuple, std::make_tuple(std::string("a"), std::int64_t{1}));

    auto bad = only({number.set(1)});
    auto failed = bad.as<Record>(number, label, real);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "column \"label\" holds NULL, expected TEXT");
}

// A select that names its columns, stepped with Connection::each: the cursor reads each row in
// place with the rules of a copied Row, and reads only the columns the select lists.
TEST_F(RowTest, ACursorReadsInPlaceWhatARowReads) {
    ASSERT_TRUE(db.run(loose.insert({number.set(-9007199254740993), label.set("text"), real.set(2.5)})));
    ASSERT_TRUE(db.run(loose.insert({})));
    ASSERT_TRUE(db.run(loose.insert({sql::Column<std::string>{"number"}.set("five"), real.set(3.0)})));
    const auto select = loose.select().columns(anyInteger, anyText, anyReal).orderBy(place::id.asc());
    auto rows = db.run(loose.select().orderBy(place::id.asc()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);

    auto same = [](const auto& a, const auto& b) {
        if (a.ok() != b.ok()) return false;
        return a.ok() ? *a == *b : a.error().message == b.error().message;
    };
    std::size_t i = 0;
    auto stepped = db.each(select, [&](const sql::RowCursor& cursor) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, rows->size());
        const sql::Row& row = (*rows)[i++];
        EXPECT_TRUE(same(cursor.get(number), row.get(number)));
        EXPECT_TRUE(same(cursor.get(anyInteger), row.get(anyInteger)));
        EXPECT_TRUE(same(cursor.get(label), row.get(label)));
        EXPECT_TRUE(same(cursor.get(anyText), row.get(anyText)));
        EXPECT_TRUE(same(cursor.get(real), row.get(real)));
        EXPECT_TRUE(same(cursor.get(numberAsText), row.get(numberAsText)));
        // Another constant of the same name is found by its name.
        EXPECT_TRUE(same(cursor.get(sql::Column<double>{"real"}), row.get(real)));
        auto notSelected = cursor.get(place::id);
        ASSERT_FALSE(notSelected);
        EXPECT_EQ(notSelected.error().message, "no column \"id\" in the selection");
    });
    EXPECT_TRUE(stepped);
    EXPECT_EQ(i, 3u);

    auto failed = db.each(sql::Table{"missing"}.select().columns(number), [](const sql::RowCursor&) {});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "no such table: missing");
}

// A select prepared once and run again with other values: each run binds its own values, sees
// the rows committed since, reads in any column order, and a value it cannot use is an error.
TEST_F(RowTest, APreparedSelectRunsAgainWithNewValues) {
    ASSERT_TRUE(db.run(loose.insert({number.set(10), label.set("ten")})));
    ASSERT_TRUE(db.run(loose.insert({number.set(20), label.set("twenty")})));
    auto byNumber = db.prepare(loose.select().columns(label, number).where(number == std::int64_t{0}));
    ASSERT_TRUE(byNumber);
    auto labelsOf = [&](std::int64_t key) {
        std::vector<std::string> labels;
        auto run = byNumber->each({sql::Value{key}}, [&](const sql::RowCursor& row) {
            auto both = row.read(number, label);  // not the select's order
            labels.push_back(both ? std::get<1>(*both) + "/" + std::to_string(std::get<0>(*both))
                                  : both.error().message);
        });
        EXPECT_TRUE(run);
        return labels;
    };
    EXPECT_EQ(labelsOf(20), (std::vector<std::string>{"twenty/20"}));
    EXPECT_EQ(labelsOf(10), (std::vector<std::string>{"ten/10"}));
    EXPECT_TRUE(labelsOf(30).empty());
    ASSERT_TRUE(db.run(loose.insert({number.set(30), label.set("thirty")})));
    EXPECT_EQ(labelsOf(30), (std::vector<std::string>{"thirty/30"}));
    // A text where the column holds whole numbers matches nothing; the statement still runs.
    EXPECT_TRUE(byNumber->each({sql::Value{std::string("10")}}, [](const sql::RowCursor&) {}));
    // Two values for its one parameter cannot be bound.
    EXPECT_FALSE(byNumber->each({sql::Value{std::int64_t{10}}, sql::Value{std::int64_t{20}}},
                                [](const sql::RowCursor&) {}));

    auto missing = db.prepare(sql::Table{"missing"}.select().columns(number));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "no such table: missing");
}
