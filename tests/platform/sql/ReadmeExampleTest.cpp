// The example of platform/sql/README.md, compiled and run as it is written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SqlTestSupport.h"
#include "platform/core/Console.h"
#include "platform/sql/Sql.h"

namespace {

namespace sql = platform::sql;
using platform::core::consoleLog;

// --- the table: declared once, as constants ---------------------------------------------------
namespace location {
constexpr sql::Table table{"location"};
constexpr sql::Column<std::int64_t> id{"id"};
constexpr sql::Column<std::int64_t> current{"current"};
constexpr sql::Column<std::int64_t> location_order{"location_order"};
constexpr sql::Column<std::string> name{"name"};
constexpr sql::Column<std::optional<std::string>> name_tag{"name_tag"};  // nullable column
constexpr sql::Column<double> utc_offset{"utc_offset"};
constexpr sql::Column<std::string> latitude{"latitude"};
}  // namespace location

struct LocationRow {  // a record to read rows into
    std::optional<std::int64_t> id, current, location_order;
    std::optional<std::string> name, name_tag;
    std::optional<double> utc_offset;
    std::optional<std::string> latitude;
};

// --- create ----------------------------------------------------------------------------------
// "id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, then one plain column each: NOT NULL unless
// the column's type is std::optional.
void createTable(const std::filesystem::path& path) {
    using namespace location;
    auto db = sql::Connection::open(path);  // read-write, created when missing
    if (!db) return consoleLog(db.error().description());
    auto created = db->run(
        table.create({sql::primaryKey(id), current, location_order, name, name_tag, utc_offset, latitude})
            .ifNotExists());
    if (!created) consoleLog(created.error().description());
}  // the connection closes here

// --- rewrite: delete every row, insert the reply's rows, in one transaction -------------------
void rewrite(const std::filesystem::path& path, const std::vector<LocationRow>& reply) {
    using namespace location;
    auto db = sql::Connection::open(path);
    if (!db) return consoleLog(db.error().description());
    auto written = db->transaction([&](sql::Transaction& tx) -> sql::Result<void> {
        auto deleted = db->run(table.deleteRows());  // Result<std::int64_t>: rows deleted
        if (!deleted)
            consoleLog("delete failed: ", deleted.error().description());
        else if (*deleted == 0)
            consoleLog("location not found");
        else
            consoleLog("deleted location");
        for (const LocationRow& r : reply) {
            auto inserted = db->run(table.insert(
                {// Result<std::int64_t>: the new row's id
                 id.set(r.id.value_or(0)), current.set(r.current.value_or(0)),
                 location_order.set(r.location_order.value_or(0)), name.set(r.name.value_or("")),
                 name_tag.set(r.name_tag),  // std::nullopt is stored as NULL
                 utc_offset.set(r.utc_offset.value_or(0)), latitude.set(r.latitude.value_or(""))}));
            if (!inserted) {
                consoleLog("insertion failed: ", inserted.error().description());
                return tx.commit();  // stop here, keep the rows written so far
            }
        }
        return {};  // success: everything is committed
    });
    if (!written) consoleLog(written.error().description());
}

// --- select into records ---------------------------------------------------------------------
std::vector<LocationRow> savedPlaces(const std::filesystem::path& path) {
    using namespace location;
    std::vector<LocationRow> result;
    auto db = sql::Connection::open(path);
    if (!db) {
        consoleLog(db.error().description());
        return result;
    }
    auto rows = db->run(table.select().where(current == 0).orderBy(location_order.asc()));
    if (!rows) {
        consoleLog(rows.error().description());
        return result;
    }
    for (const sql::Row& row : *rows) {
        auto record = row.as<LocationRow>(id, current, location_order, name, name_tag, utc_offset, latitude);
        if (!record) {
            consoleLog(record.error().description());
            continue;
        }
        result.push_back(*record);
    }
    return result;
}

}  // namespace

TEST(ReadmeExampleTest, CreateRewriteAndSelectAsDocumented) {
    sqltest::TempFolder folder;
    const auto path = folder.file("stratovane_1_4-0.sqlite3");
    createTable(path);
    createTable(path);

    platform::core::Console::Capture console;
    LocationRow device{0, 1, 0, "Device", std::nullopt, 1.0, "41.9"};
    LocationRow rome{12, 0, 1, "Rome", "RM", 1.0, "41.9"};
    LocationRow oslo{13, 0, 2, "Oslo", std::nullopt, 1.0, "59.9"};
    LocationRow again{12, 0, 3, "Rome again", std::nullopt, 1.0, "41.9"};
    rewrite(path, {device, oslo, rome});
    rewrite(path, {rome, again, oslo});
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "location not found",
                                   "deleted location",
                                   "insertion failed: UNIQUE constraint failed: location.id (code: 19)",
                               }));

    auto places = savedPlaces(path);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].name, "Rome");
    EXPECT_EQ(places[0].name_tag, "RM");
}
