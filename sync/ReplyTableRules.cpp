#include "sync/ReplyTableRules.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/NumberText.h"
#include "platform/sql/Sql.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "storage/UserUnitsWrites.h"
#include "sync/LayoutTables.h"
#include "sync/TableRewrite.h"

namespace sql = platform::sql;
using platform::core::Console;

namespace {

// Whether `list` is present with at least `rows` elements.
template <typename T>
bool covers(const std::optional<std::vector<T>>& list, std::size_t rows) {
    return list && list->size() >= rows;
}

// Whether every list is present with at least `rows` elements.
template <typename... Lists>
bool allCover(std::size_t rows, const Lists&... lists) {
    return TableRewrite::rowCount(lists...) >= rows;
}

// Empties a table and refills it in one transaction on a connection of its own; false (and one
// console line) when the file or a statement fails, the rows then staying as they were.
bool rewrite(const std::function<sql::Result<void>(sql::Connection&)>& statements) {
    auto db = LocalDatabase::open();
    if (!db) {
        Console::print(db.error().description());
        return false;
    }
    sql::Connection& connection = *db;
    auto written = connection.transaction([&](sql::Transaction&) { return statements(connection); });
    if (!written) {
        Console::print(written.error().description());
        return false;
    }
    return true;
}

// Runs an insert or delete and passes a failure on.
template <typename Statement>
sql::Result<void> run(sql::Connection& db, const Statement& statement) {
    auto result = db.run(statement);
    if (!result) return result.error();
    return {};
}

// The number of rows of a place reply: its shortest list, of the place lists and `extra`.
template <typename Reply, typename... Extra>
std::size_t placeRows(const Reply& r, const Extra&... extra) {
    return TableRewrite::rowCount(
        r.location_id, r.location_id_user, r.location_active, r.location_current, r.location_location_order,
        r.location_name, r.location_name_tag, r.location_region, r.location_country, r.location_timezone_id,
        r.location_utc_offset, r.location_latitude, r.location_longitude, r.location_last_update, extra...);
}

// The column constants of a place table, gathered so that one insert serves both place tables.
struct PlaceColumns {
    sql::Table table;
    tables::Integer id, id_user, active, current, location_order;
    tables::Text name;
    tables::OptionalText name_tag, region, country, timezone_id;
    tables::Real utc_offset;
    tables::Text latitude, longitude, last_update;
};

// The insert of place row i of `r` into the table of `t`, with `extra` column values after the
// shared ones.
template <typename Reply, typename... Extra>
sql::Insert insertPlace(const Reply& r, std::size_t i, const PlaceColumns& t, Extra... extra) {
    return t.table.insert(
        {t.id.set((*r.location_id)[i]), t.id_user.set((*r.location_id_user)[i]),
         t.active.set((*r.location_active)[i]), t.current.set((*r.location_current)[i]),
         t.location_order.set((*r.location_location_order)[i]), t.name.set((*r.location_name)[i]),
         t.name_tag.set(std::optional<std::string>((*r.location_name_tag)[i])),
         t.region.set(std::optional<std::string>((*r.location_region)[i])),
         t.country.set(std::optional<std::string>((*r.location_country)[i])),
         t.timezone_id.set(std::optional<std::string>((*r.location_timezone_id)[i])),
         t.utc_offset.set((*r.location_utc_offset)[i]), t.latitude.set((*r.location_latitude)[i]),
         t.longitude.set((*r.location_longitude)[i]), t.last_update.set((*r.location_last_update)[i]),
         extra...});
}

// Both place tables print their lines as "location".
template <typename Reply>
bool rewritePlaces(const Reply& reply, const PlaceColumns& columns, std::size_t rows,
                   const std::vector<std::int64_t>* counts) {
    if (reply.response != 1) return false;
    auto db = LocalDatabase::open();
    if (!db) {
        Console::print(db.error().description());
        return false;
    }
    auto insert = [&](std::size_t i) {
        return counts
                   ? insertPlace(reply, i, columns,
                                 tables::location_user_components_view::user_components_num.set((*counts)[i]))
                   : insertPlace(reply, i, columns);
    };
    return TableRewrite::replaceRows(*db, columns.table, rows, insert, "location").ok();
}

}  // namespace

bool ReplyTableRules::rewriteUser(const UserResponse& r) {
    if (r.response != 1 || !r.user_id || !r.user_email || !r.user_name || !r.user_surname || !r.user_active)
        return false;
    namespace t = tables::user;
    return rewrite([&](sql::Connection& db) -> sql::Result<void> {
        if (auto deleted = run(db, t::table.deleteRows()); !deleted) return deleted;
        return run(db, t::table.insert({t::id.set(*r.user_id), t::email.set(*r.user_email),
                                        t::name.set(*r.user_name), t::surname.set(*r.user_surname),
                                        t::active.set(*r.user_active)}));
    });
}

bool ReplyTableRules::rewriteLocation(const LocationResponse& reply) {
    namespace t = tables::location;
    PlaceColumns columns{t::table,          t::id,         t::id_user,  t::active,    t::current,
                         t::location_order, t::name,       t::name_tag, t::region,    t::country,
                         t::timezone_id,    t::utc_offset, t::latitude, t::longitude, t::last_update};
    return rewritePlaces(reply, columns, placeRows(reply), nullptr);
}

bool ReplyTableRules::rewriteLocationUserComponentsView(const LocationUserComponentsViewResponse& reply) {
    namespace t = tables::location_user_components_view;
    PlaceColumns columns{t::table,          t::id,         t::id_user,  t::active,    t::current,
                         t::location_order, t::name,       t::name_tag, t::region,    t::country,
                         t::timezone_id,    t::utc_offset, t::latitude, t::longitude, t::last_update};
    const std::size_t rows = placeRows(reply, reply.location_user_components_num);
    return rewritePlaces(reply, columns, rows,
                         reply.location_user_components_num ? &*reply.location_user_components_num : nullptr);
}

bool ReplyTableRules::rewriteUserUnitsView(const UserUnitsViewResponse& r) {
    if (r.response != 1 || !r.id) return false;
    const std::size_t rows = r.id->size();
    if (!allCover(rows, r.id_user, r.unit_id, r.unit_name_en, r.unit_name_it, r.unit_name_es, r.unit_name_fr,
                  r.unit_name_de, r.units_id, r.units_name_en, r.units_name_it, r.units_name_es,
                  r.units_name_fr, r.units_name_de, r.last_update))
        return false;
    namespace t = tables::user_units_view;
    const bool rewritten = rewrite([&](sql::Connection& db) -> sql::Result<void> {
        if (auto deleted = run(db, t::table.deleteRows()); !deleted) return deleted;
        for (std::size_t i = 0; i < rows; ++i) {
            auto inserted = run(
                db,
                t::table.insert(
                    {t::id.set((*r.id)[i]), t::id_user.set((*r.id_user)[i]), t::unit_id.set((*r.unit_id)[i]),
                     t::unit_name_en.set((*r.unit_name_en)[i]), t::unit_name_it.set((*r.unit_name_it)[i]),
                     t::unit_name_es.set((*r.unit_name_es)[i]), t::unit_name_fr.set((*r.unit_name_fr)[i]),
                     t::unit_name_de.set((*r.unit_name_de)[i]), t::units_id.set((*r.units_id)[i]),
                     t::units_name_en.set((*r.units_name_en)[i]), t::units_name_it.set((*r.units_name_it)[i]),
                     t::units_name_es.set((*r.units_name_es)[i]), t::units_name_fr.set((*r.units_name_fr)[i]),
                     t::units_name_de.set((*r.units_name_de)[i]), t::last_update.set((*r.last_update)[i])}));
            if (!inserted) return inserted;
        }
        return {};
    });
    UserUnitsWrites::note();
    return rewritten;
}

std::int64_t ReplyTableRules::applyUserComponents(const UserComponentsResponse& reply, std::int64_t appBuild,
                                                  LayoutFetch fetch) {
    const std::int64_t status = LayoutTables::status(reply, appBuild, fetch);
    if (status != 1) return status;
    auto db = LocalDatabase::open();
    if (!db) {
        Console::print(db.error().description());
        return -1;
    }
    return LayoutTables::rewrite(*db, reply) ? 1 : -1;
}

std::int64_t ReplyTableRules::appBuildNumber() {
    std::string text = platform::core::Bundle::main().buildNumber();
    return platform::core::NumberText::parseInteger(text).value_or(0);
}
