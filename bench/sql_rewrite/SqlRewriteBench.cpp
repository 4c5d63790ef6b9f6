// Delete-and-refill of a 1,000-row table in one transaction, on a real file: the shape of the
// app's table rewrites after a backend reply (a place table of fourteen columns). The baseline is
// the same rewrite written directly against SQLite's C API, with every statement prepared once and
// reused; the summary at the end prints each figure beside it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/sql/Sql.h"

namespace {

namespace sql = platform::sql;

constexpr sql::Table location{"location"};
constexpr sql::Column<std::int64_t> id{"id"};
constexpr sql::Column<std::int64_t> id_user{"id_user"};
constexpr sql::Column<std::int64_t> active{"active"};
constexpr sql::Column<std::int64_t> current{"current"};
constexpr sql::Column<std::int64_t> location_order{"location_order"};
constexpr sql::Column<std::string> name{"name"};
constexpr sql::Column<std::optional<std::string>> name_tag{"name_tag"};
constexpr sql::Column<std::optional<std::string>> region{"region"};
constexpr sql::Column<std::optional<std::string>> country{"country"};
constexpr sql::Column<std::optional<std::string>> timezone_id{"timezone_id"};
constexpr sql::Column<double> utc_offset{"utc_offset"};
constexpr sql::Column<std::string> latitude{"latitude"};
constexpr sql::Column<std::string> longitude{"longitude"};
constexpr sql::Column<std::string> last_update{"last_update"};

constexpr int kRows = 1000;

struct Place {
    std::int64_t id;
    std::string name;
    std::optional<std::string> tag, region, country, zone;
    double offset;
    std::string latitude, longitude;
};

std::vector<Place> reply() {
    std::vector<Place> places;
    for (int i = 0; i < kRows; ++i) {
        places.push_back({i + 1, "Place number " + std::to_string(i),
                          i % 3 == 0 ? std::nullopt : std::optional<std::string>("tag"), "Lazio", "Italy",
                          "Europe/Rome", 1.0, "41.9028" + std::to_string(i), "12.4964" + std::to_string(i)});
    }
    return places;
}

class File {
  public:
    File() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratovane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        path_ = folder_ / "stratovane_1_4-0.sqlite3";
    }
    ~File() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path folder_, path_;
};

sql::Result<void> deleteAndInsert(sql::Connection& db, const std::vector<Place>& places) {
    if (auto deleted = db.run(location.deleteRows()); !deleted) return deleted.error();
    for (const Place& p : places) {
        auto inserted = db.run(location.insert(
            {id.set(p.id), id_user.set(42), active.set(1), current.set(0), location_order.set(p.id),
             name.set(p.name), name_tag.set(p.tag), region.set(p.region), country.set(p.country),
             timezone_id.set(p.zone), utc_offset.set(p.offset), latitude.set(p.latitude),
             longitude.set(p.longitude), last_update.set("2026-12-21 20:00")}));
        if (!inserted) return inserted.error();
    }
    return {};
}

sql::Result<void> rewrite(sql::Connection& db, const std::vector<Place>& places) {
    return db.transaction([&](sql::Transaction&) { return deleteAndInsert(db, places); });
}

bool createTable(sql::Connection& db) {
    return db
        .run(location
                 .create({sql::primaryKey(id), id_user, active, current, location_order, name, name_tag,
                          region, country, timezone_id, utc_offset, latitude, longitude, last_update})
                 .ifNotExists())
        .ok();
}

// One connection kept open: the statement cache is warm after the first round.
void BM_RewriteOneThousandRows(benchmark::State& state) {
    File file;
    auto db = sql::Connection::open(file.path());
    if (!db || !createTable(*db)) return state.SkipWithError("cannot create the table");
    const auto places = reply();
    for (auto _ : state) {
        if (!rewrite(*db, places)) return state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RewriteOneThousandRows)->Unit(benchmark::kMillisecond);

// As the app does it: open a connection, rewrite, close, every time.
void BM_OpenRewriteCloseOneThousandRows(benchmark::State& state) {
    File file;
    {
        auto db = sql::Connection::open(file.path());
        if (!db || !createTable(*db)) return state.SkipWithError("cannot create the table");
    }
    const auto places = reply();
    for (auto _ : state) {
        auto db = sql::Connection::open(file.path());
        if (!db || !rewrite(*db, places)) return state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenRewriteCloseOneThousandRows)->Unit(benchmark::kMillisecond);

// The same rows with every statement committed on its own.
void BM_RewriteOneThousandRowsWithoutTransaction(benchmark::State& state) {
    File file;
    auto db = sql::Connection::open(file.path());
    if (!db || !createTable(*db)) return state.SkipWithError("cannot create the table");
    const auto places = reply();
    for (auto _ : state) {
        if (!deleteAndInsert(*db, places)) return state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RewriteOneThousandRowsWithoutTransaction)->Unit(benchmark::kMillisecond);

// ---- The floor: the same rewrite against SQLite's C API -------------------------------------

// The same file settings as a Connection (write-ahead log, NORMAL sync), the same table, and the
// statements prepared once: BEGIN IMMEDIATE, DELETE, the fourteen-column INSERT, COMMIT.
class RawRewrite {
  public:
    explicit RawRewrite(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return;
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                     nullptr);
        ok_ =
            sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS \"location\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT "
                         "NOT NULL, \"id_user\" INTEGER NOT NULL, \"active\" INTEGER NOT NULL, \"current\" "
                         "INTEGER NOT NULL, \"location_order\" INTEGER NOT NULL, \"name\" TEXT NOT NULL, "
                         "\"name_tag\" TEXT, \"region\" TEXT, \"country\" TEXT, \"timezone_id\" TEXT, "
                         "\"utc_offset\" REAL NOT NULL, \"latitude\" TEXT NOT NULL, \"longitude\" TEXT NOT "
                         "NULL, \"last_update\" TEXT NOT NULL)",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            prepare("BEGIN IMMEDIATE", &begin_) && prepare("COMMIT", &commit_) &&
            prepare("DELETE FROM \"location\"", &delete_) &&
            prepare(
                "INSERT INTO \"location\" (\"id\", \"id_user\", \"active\", \"current\", "
                "\"location_order\", \"name\", \"name_tag\", \"region\", \"country\", "
                "\"timezone_id\", \"utc_offset\", \"latitude\", \"longitude\", \"last_update\") "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                &insert_);
    }
    ~RawRewrite() {
        for (sqlite3_stmt* statement : {begin_, commit_, delete_, insert_}) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    bool ok() const { return ok_; }

    bool rewrite(const std::vector<Place>& places) {
        if (!once(begin_) || !once(delete_)) return false;
        for (const Place& p : places) {
            sqlite3_bind_int64(insert_, 1, p.id);
            sqlite3_bind_int64(insert_, 2, 42);
            sqlite3_bind_int64(insert_, 3, 1);
            sqlite3_bind_int64(insert_, 4, 0);
            sqlite3_bind_int64(insert_, 5, p.id);
            text(6, p.name);
            text(7, p.tag);
            text(8, p.region);
            text(9, p.country);
            text(10, p.zone);
            sqlite3_bind_double(insert_, 11, p.offset);
            text(12, p.latitude);
            text(13, p.longitude);
            sqlite3_bind_text(insert_, 14, "2026-12-21 20:00", -1, SQLITE_STATIC);
            if (!once(insert_)) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        return once(commit_);
    }

  private:
    bool prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    }
    bool once(sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    }
    void text(int index, const std::string& value) {
        sqlite3_bind_text64(insert_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void text(int index, const std::optional<std::string>& value) {
        if (value)
            text(index, *value);
        else
            sqlite3_bind_null(insert_, index);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *delete_ = nullptr, *insert_ = nullptr;
    bool ok_ = false;
};

void BM_RewriteOneThousandRows_RawSqlite(benchmark::State& state) {
    File file;
    RawRewrite raw(file.path());
    if (!raw.ok()) return state.SkipWithError("cannot prepare the raw statements");
    const auto places = reply();
    for (auto _ : state) {
        if (!raw.rewrite(places)) return state.SkipWithError("raw rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RewriteOneThousandRows_RawSqlite)->Unit(benchmark::kMillisecond);

// Reading the 1,000 rows back into records, as the readers do after a rewrite.
void BM_SelectOneThousandRowsIntoRecords(benchmark::State& state) {
    File file;
    auto db = sql::Connection::open(file.path());
    if (!db || !createTable(*db) || !rewrite(*db, reply()))
        return state.SkipWithError("cannot fill the table");
    for (auto _ : state) {
        auto rows = db->run(location.select().orderBy(location_order.asc()));
        if (!rows) return state.SkipWithError("select failed");
        std::vector<Place> places;
        places.reserve(rows->size());
        for (const sql::Row& row : *rows) {
            auto p = row.as<Place>(id, name, name_tag, region, country, timezone_id, utc_offset, latitude,
                                   longitude);
            if (!p) return state.SkipWithError("read failed");
            places.push_back(std::move(*p));
        }
        benchmark::DoNotOptimize(places);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SelectOneThousandRowsIntoRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"rewrite in one transaction vs raw C API", "BM_RewriteOneThousandRows",
                                  "BM_RewriteOneThousandRows_RawSqlite"},
                                 {"open, rewrite, close vs raw C API", "BM_OpenRewriteCloseOneThousandRows",
                                  "BM_RewriteOneThousandRows_RawSqlite"}});
}
