// The dashboard layout of 1,000 placed cards (10 places, 10 kinds each, 10 cards each) rewritten
// into `force_upgrade` and `user_components_view` and read back as the dashboard's pages, on a real
// file. Beside each, the floor: the same rows through SQLite's C API directly, statements prepared
// once, both tables in one transaction. The app's console lines (a rewrite prints what it
// replaced) are kept out of the figures; a line that reports a fault is printed once at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "components/UserComponentsTable.h"
#include "components/UserComponentsViewModel.h"
#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "sync/LayoutTables.h"

namespace {

constexpr int kPlaces = 10, kKinds = 10, kCards = 10;
constexpr int kRows = kPlaces * kKinds * kCards;

// A home folder of its own with the tables created, removed at the end.
class Home {
  public:
    Home() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratovane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        setenv("STRATOVANE_HOME", folder_.c_str(), 1);
        platform::core::UserDefaults::resetAllForTesting();
        DatabaseViewModel tables;
    }
    ~Home() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path folder_;
};

template <typename T>
void add(std::optional<std::vector<T>>& list, T value) {
    if (!list) list.emplace();
    list->push_back(std::move(value));
}

UserComponentsResponse layout() {
    UserComponentsResponse r;
    r.response = 1;
    r.force_upgrade_id = std::vector<std::int64_t>{1};
    r.force_upgrade_version = std::vector<std::string>{"1.7"};
    r.force_upgrade_build = std::vector<std::int64_t>{1};
    std::int64_t id = 0;
    for (int p = 0; p < kPlaces; ++p) {
        for (int k = 0; k < kKinds; ++k) {
            for (int c = 0; c < kCards; ++c) {
                add(r.id, ++id);
                add<std::int64_t>(r.id_user, 42);
                add<std::int64_t>(r.id_location, p);
                add<std::int64_t>(r.id_component, k + 1);
                add<std::int64_t>(r.id_components, k * kCards + c + 1);
                add<std::int64_t>(r.id_skin, c % 3 == 0 ? 1 : 0);
                for (auto* names : {&r.name_en_component, &r.name_it_component, &r.name_es_component,
                                    &r.name_fr_component, &r.name_de_component})
                    add(*names, "Component kind " + std::to_string(k + 1));
                add(r.image_components, "components_components_" + std::to_string(c + 1) + ".png");
                for (auto* names : {&r.name_en_components, &r.name_it_components, &r.name_es_components,
                                    &r.name_fr_components, &r.name_de_components})
                    add(*names, "Component card " + std::to_string(k * kCards + c + 1));
                add<std::int64_t>(r.user_components_active, 1);
                add<std::int64_t>(r.component_order, k + 1);
                add<std::int64_t>(r.components_order, c + 1);
                add<std::string>(r.last_update, "2026-12-21 10:00:00");
                add<std::int64_t>(r.location_active, 1);
                add<std::int64_t>(r.location_current, p == 0 ? 1 : 0);
                add<std::int64_t>(r.location_location_order, p);
                add(r.location_name, "Place " + std::to_string(p));
                add(r.location_name_tag, "Place " + std::to_string(p) + ", Region, Country");
                add<std::string>(r.location_region, "Region");
                add<std::string>(r.location_country, "Country");
                add<std::string>(r.location_timezone_id, "Europe/Rome");
                add(r.location_utc_offset, 1.0);
                add(r.location_latitude, "41.90" + std::to_string(p));
                add(r.location_longitude, "12.49" + std::to_string(p));
                add<std::string>(r.location_last_update, "2026-12-20 09:00");
            }
        }
    }
    return r;
}

void BM_LayoutRewrite(benchmark::State& state) {
    Home home;
    const UserComponentsResponse reply = layout();
    auto db = LocalDatabase::open();
    if (!db) return state.SkipWithError("cannot open the file");
    for (auto _ : state)
        if (!LayoutTables::rewrite(*db, reply)) return state.SkipWithError("rewrite failed");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutRewrite)->Unit(benchmark::kMillisecond);

// As a reply step runs it: the connection opened for the rewrite and dropped after it.
void BM_LayoutRewriteOnItsOwnConnection(benchmark::State& state) {
    Home home;
    const UserComponentsResponse reply = layout();
    for (auto _ : state) {
        auto db = LocalDatabase::open();
        if (!db || !LayoutTables::rewrite(*db, reply)) return state.SkipWithError("rewrite failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutRewriteOnItsOwnConnection)->Unit(benchmark::kMillisecond);

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The floor: the same two tables through the C API, statements prepared once.
void BM_LayoutRewriteBaselineCApi(benchmark::State& state) {
    Home home;
    const UserComponentsResponse r = layout();
    sqlite3* db = nullptr;
    if (sqlite3_open(LocalDatabase::path().c_str(), &db) != SQLITE_OK)
        return state.SkipWithError("open failed");
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    sqlite3_stmt* upgrade = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO force_upgrade (id, version, build) VALUES (?, ?, ?)", -1, &upgrade,
                       nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO user_components_view VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &row, nullptr);
    auto text = [](sqlite3_stmt* s, int i, const std::string& t) {
        sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    };
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        exec(db, "DELETE FROM force_upgrade");
        sqlite3_bind_int64(upgrade, 1, (*r.force_upgrade_id)[0]);
        text(upgrade, 2, (*r.force_upgrade_version)[0]);
        sqlite3_bind_int64(upgrade, 3, (*r.force_upgrade_build)[0]);
        sqlite3_step(upgrade);
        sqlite3_reset(upgrade);
        exec(db, "DELETE FROM user_components_view");
        for (std::size_t i = 0; i < r.id->size(); ++i) {
            int n = 0;
            auto integer = [&](const auto& list) { sqlite3_bind_int64(row, ++n, (*list)[i]); };
            auto string = [&](const auto& list) { text(row, ++n, (*list)[i]); };
            integer(r.id), integer(r.id_user), integer(r.id_location), integer(r.id_component);
            integer(r.id_components), integer(r.id_skin);
            string(r.name_en_component), string(r.name_it_component), string(r.name_es_component);
            string(r.name_fr_component), string(r.name_de_component), string(r.image_components);
            string(r.name_en_components), string(r.name_it_components), string(r.name_es_components);
            string(r.name_fr_components), string(r.name_de_components);
            integer(r.user_components_active), integer(r.component_order), integer(r.components_order);
            string(r.last_update), integer(r.location_active), integer(r.location_current);
            integer(r.location_location_order), string(r.location_name), string(r.location_name_tag);
            string(r.location_region), string(r.location_country), string(r.location_timezone_id);
            sqlite3_bind_double(row, ++n, (*r.location_utc_offset)[i]);
            string(r.location_latitude), string(r.location_longitude), string(r.location_last_update);
            if (sqlite3_step(row) != SQLITE_DONE) return state.SkipWithError("insert failed");
            sqlite3_reset(row);
        }
        exec(db, "COMMIT");
    }
    sqlite3_finalize(upgrade);
    sqlite3_finalize(row);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutRewriteBaselineCApi)->Unit(benchmark::kMillisecond);

// The dashboard's pages read back: one places query, one kinds query per place, one cards query
// per kind, every row into its record.
void BM_LayoutReadBack(benchmark::State& state) {
    Home home;
    {
        auto db = LocalDatabase::open();
        if (!db || !LayoutTables::rewrite(*db, layout())) return state.SkipWithError("cannot fill the table");
    }
    UserComponentsViewModel model;
    std::size_t cards = 0;
    for (auto _ : state) {
        model.loadUserComponents([&](const std::vector<UserComponentsLocalDB>& pages) {
            cards = 0;
            for (const auto& page : pages)
                for (const auto& kind : page.component) cards += kind.components.size();
        });
        if (cards != kRows) return state.SkipWithError("the pages miss cards");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutReadBack)->Unit(benchmark::kMillisecond);

// The same read on a connection kept open, as the floor keeps its own: the reading alone.
void BM_LayoutReadBackOnOneConnection(benchmark::State& state) {
    Home home;
    auto db = LocalDatabase::open();
    if (!db || !LayoutTables::rewrite(*db, layout())) return state.SkipWithError("cannot fill the table");
    for (auto _ : state) {
        auto pages = UserComponentsTable::readPages(*db, NameLanguage::en);
        std::size_t cards = 0;
        if (pages)
            for (const auto& page : *pages)
                for (const auto& kind : page.component) cards += kind.components.size();
        if (cards != kRows) return state.SkipWithError("the pages miss cards");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutReadBackOnOneConnection)->Unit(benchmark::kMillisecond);

// The floors' selection: every active row in dashboard order, the six numbers of a card.
constexpr const char* kFloorSelect =
    "SELECT id, id_location, location_current, id_components, id_skin, components_order "
    "FROM user_components_view WHERE location_active = 1 AND user_components_active = 1 "
    "ORDER BY location_location_order, component_order, components_order";

void readFloorRows(sqlite3_stmt* select, std::vector<UserComponentsComponentsLocalDB>& rows) {
    rows.clear();
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1),
                        sqlite3_column_int64(select, 2), sqlite3_column_int64(select, 3),
                        sqlite3_column_int64(select, 4), sqlite3_column_int64(select, 5)});
}

// The floor of the read-back: every active row in dashboard order through the C API, the six
// numbers of a card read from each.
void BM_LayoutReadBackBaselineCApi(benchmark::State& state) {
    Home home;
    {
        auto db = LocalDatabase::open();
        if (!db || !LayoutTables::rewrite(*db, layout())) return state.SkipWithError("cannot fill the table");
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(LocalDatabase::path().c_str(), &db) != SQLITE_OK)
        return state.SkipWithError("open failed");
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kFloorSelect, -1, &select, nullptr);
    std::vector<UserComponentsComponentsLocalDB> rows;
    for (auto _ : state) {
        readFloorRows(select, rows);
        sqlite3_reset(select);
        if (rows.size() != kRows) return state.SkipWithError("rows missing");
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutReadBackBaselineCApi)->Unit(benchmark::kMillisecond);

// The same floor under the app's rule that every database operation opens its own connection and
// drops it at its end: the open, with the settings every connection of the app takes, and the close
// are part of each read.
void BM_LayoutReadBackBaselineCApiOwnConnection(benchmark::State& state) {
    Home home;
    {
        auto db = LocalDatabase::open();
        if (!db || !LayoutTables::rewrite(*db, layout())) return state.SkipWithError("cannot fill the table");
    }
    const std::string path = LocalDatabase::path().string();
    std::vector<UserComponentsComponentsLocalDB> rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return state.SkipWithError("open failed");
        exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 0");
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, kFloorSelect, -1, &select, nullptr);
        readFloorRows(select, rows);
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (rows.size() != kRows) return state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayoutReadBackBaselineCApiOwnConnection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A rewrite prints a line for each table it replaces; those are what it is asked to do.
    std::vector<std::string> faults;
    platform::core::Console::setSink([&faults](std::string_view line) {
        const bool expected = line.starts_with("deleted ") || line.ends_with(" not found");
        if (!expected && faults.size() < 20) faults.emplace_back(line);
    });
    const int status = bench::runWithRatios(
        argc, argv,
        {{"layout rewrite vs raw C API", "BM_LayoutRewrite", "BM_LayoutRewriteBaselineCApi"},
         {"open, rewrite, close vs raw C API", "BM_LayoutRewriteOnItsOwnConnection",
          "BM_LayoutRewriteBaselineCApi"},
         // The reads run on the calling thread alone: CPU time keeps a busy machine's descheduling out.
         {"layout read into records vs raw C API", "BM_LayoutReadBack", "BM_LayoutReadBackBaselineCApi", 0,
          true},
         {"  of which the reading, on an open connection", "BM_LayoutReadBackOnOneConnection",
          "BM_LayoutReadBackBaselineCApi", 0, true},
         {"layout read into records vs raw C API, each with its own connection", "BM_LayoutReadBack",
          "BM_LayoutReadBackBaselineCApiOwnConnection", 0, true}});
    platform::core::Console::setSink(nullptr);
    for (const auto& line : faults) std::printf("console: %s\n", line.c_str());
    return status;
}
