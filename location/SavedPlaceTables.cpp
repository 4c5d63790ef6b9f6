#include "location/SavedPlaceTables.h"

#include "platform/core/Console.h"
#include "platform/sql/Sql.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "sync/ReplyTableRules.h"

namespace sql = platform::sql;
using platform::core::Console;

namespace {

// Reads the rows that `select` picks; false (and the error printed) when it cannot be run.
template <typename Row, typename Select, typename Read>
bool readRows(sql::Connection& db, const Select& select, const Read& read, std::vector<Row>& into) {
    into.clear();
    auto rows = db.run(select);
    if (!rows) {
        Console::print(rows.error().description());
        return false;
    }
    for (const sql::Row& row : *rows)
        if (auto record = read(row)) into.push_back(std::move(*record));
    return true;
}

template <typename Row, typename Columns, typename Read>
std::optional<SavedPlaceRows<Row>> readBack(const Columns& table, const Read& read) {
    auto db = LocalDatabase::open();
    if (!db) {
        Console::print(db.error().description());
        return std::nullopt;
    }
    SavedPlaceRows<Row> rows;
    if (!readRows(*db, table.select().where(table.current == 1), read, rows.current)) return std::nullopt;
    if (!readRows(*db, table.select().where(table.current == 0).orderBy(table.location_order.asc()), read,
                  rows.saved))
        return std::nullopt;
    return rows;
}

// The columns the two reads need, for both tables.
struct PlaceTable {
    sql::Table table;
    tables::Integer current, location_order;
    auto select() const { return table.select(); }
};

}  // namespace

std::optional<SavedPlaceRows<LocationLocalDB>> SavedPlaceTables::saveLocation(const LocationResponse& reply) {
    if (!ReplyTableRules::rewriteLocation(reply)) return std::nullopt;
    namespace t = tables::location;
    return readBack<LocationLocalDB>(
        PlaceTable{t::table, t::current, t::location_order}, [](const sql::Row& row) {
            auto record = row.as<LocationLocalDB>(t::id, t::id_user, t::active, t::current, t::location_order,
                                                  t::name, t::name_tag, t::region, t::country, t::timezone_id,
                                                  t::utc_offset, t::latitude, t::longitude, t::last_update);
            return record ? std::optional<LocationLocalDB>(std::move(*record)) : std::nullopt;
        });
}

std::optional<SavedPlaceRows<LocationUserComponentsViewLocalDB>> SavedPlaceTables::saveLocationComponentsNum(
    const LocationUserComponentsViewResponse& reply) {
    if (!ReplyTableRules::rewriteLocationUserComponentsView(reply)) return std::nullopt;
    namespace t = tables::location_user_components_view;
    return readBack<LocationUserComponentsViewLocalDB>(
        PlaceTable{t::table, t::current, t::location_order}, [](const sql::Row& row) {
            auto record = row.as<LocationUserComponentsViewLocalDB>(
                t::id, t::id_user, t::active, t::current, t::location_order, t::name, t::name_tag, t::region,
                t::country, t::timezone_id, t::utc_offset, t::latitude, t::longitude, t::last_update,
                t::user_components_num);
            return record ? std::optional<LocationUserComponentsViewLocalDB>(std::move(*record))
                          : std::nullopt;
        });
}
