#include "units/UserUnitsTable.h"

#include <string>

#include "platform/sql/Sql.h"
#include "storage/LocalTables.h"
#include "storage/UserUnitsWrites.h"
#include "sync/TableRewrite.h"

namespace sql = platform::sql;

std::optional<std::vector<UserUnitsViewLocalDB>> UserUnitsTable::rowsOf(const UserUnitsViewResponse& r) {
    if (!r.id) return std::nullopt;
    const std::size_t n = r.id->size();
    bool linesUp =
        TableRewrite::rowCount(r.id_user, r.unit_id, r.unit_name_en, r.unit_name_it, r.unit_name_es,
                               r.unit_name_fr, r.unit_name_de, r.units_id, r.units_name_en, r.units_name_it,
                               r.units_name_es, r.units_name_fr, r.units_name_de, r.last_update) >= n;
    if (!linesUp) return std::nullopt;
    std::vector<UserUnitsViewLocalDB> rows;
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        rows.push_back({(*r.id)[i], (*r.id_user)[i], (*r.unit_id)[i], (*r.unit_name_en)[i],
                        (*r.unit_name_it)[i], (*r.unit_name_es)[i], (*r.unit_name_fr)[i],
                        (*r.unit_name_de)[i], (*r.units_id)[i], (*r.units_name_en)[i], (*r.units_name_it)[i],
                        (*r.units_name_es)[i], (*r.units_name_fr)[i], (*r.units_name_de)[i],
                        (*r.last_update)[i]});
    }
    return rows;
}

void UserUnitsTable::rewrite(sql::Connection& db, const std::vector<UserUnitsViewLocalDB>& rows) {
    using namespace tables::user_units_view;
    // A failure is printed by replaceRows; the loads that follow read what the table holds.
    (void)TableRewrite::replaceRows(db, table, rows.size(), [&](std::size_t i) {
        // rowsOf fills every field, so value() never finds one absent.
        const UserUnitsViewLocalDB& row = rows[i];
        return table.insert({
            id.set(row.id.value()),
            id_user.set(row.id_user.value()),
            unit_id.set(row.unit_id.value()),
            unit_name_en.set(row.unit_name_en.value()),
            unit_name_it.set(row.unit_name_it.value()),
            unit_name_es.set(row.unit_name_es.value()),
            unit_name_fr.set(row.unit_name_fr.value()),
            unit_name_de.set(row.unit_name_de.value()),
            units_id.set(row.units_id.value()),
            units_name_en.set(row.units_name_en.value()),
            units_name_it.set(row.units_name_it.value()),
            units_name_es.set(row.units_name_es.value()),
            units_name_fr.set(row.units_name_fr.value()),
            units_name_de.set(row.units_name_de.value()),
            last_update.set(row.last_update.value()),
        });
    });
    UserUnitsWrites::note();
}

sql::Result<void> UserUnitsTable::readCategory(sql::Connection& db, std::int64_t unitId,
                                               std::vector<UserUnitsViewLocalDB>& into) {
    using namespace tables::user_units_view;
    into.clear();
    auto rows = db.run(table.select().where(unit_id == unitId));
    if (!rows) return rows.error();
    for (const sql::Row& row : *rows) {
        auto record = row.as<UserUnitsViewLocalDB>(
            id, id_user, unit_id, unit_name_en, unit_name_it, unit_name_es, unit_name_fr, unit_name_de,
            units_id, units_name_en, units_name_it, units_name_es, units_name_fr, units_name_de, last_update);
        if (record) into.push_back(std::move(*record));
    }
    return {};
}
