#include "sync/LayoutTables.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/sql/Transaction.h"
#include "storage/LocalTables.h"
#include "sync/TableRewrite.h"

namespace sql = platform::sql;

namespace {

std::size_t forceUpgradeRows(const UserComponentsResponse& r) {
    return TableRewrite::rowCount(r.force_upgrade_id, r.force_upgrade_version, r.force_upgrade_build);
}

std::size_t layoutRows(const UserComponentsResponse& r) {
    return TableRewrite::rowCount(
        r.id, r.id_user, r.id_location, r.id_component, r.id_components, r.id_skin, r.name_en_component,
        r.name_it_component, r.name_es_component, r.name_fr_component, r.name_de_component,
        r.image_components, r.name_en_components, r.name_it_components, r.name_es_components,
        r.name_fr_components, r.name_de_components, r.user_components_active, r.component_order,
        r.components_order, r.last_update, r.location_active, r.location_current, r.location_location_order,
        r.location_name, r.location_name_tag, r.location_region, r.location_country, r.location_timezone_id,
        r.location_utc_offset, r.location_latitude, r.location_longitude, r.location_last_update);
}

// Whether every list of both groups covers the list that counts the group's rows.
bool linesUp(const UserComponentsResponse& r) {
    return r.id && r.force_upgrade_id && forceUpgradeRows(r) == r.force_upgrade_id->size() &&
           layoutRows(r) == r.id->size();
}

sql::Insert layoutRow(const UserComponentsResponse& r, std::size_t i) {
    namespace t = tables::user_components_view;
    using Optional = std::optional<std::string>;
    // Filled in place: a braced list would copy every text once more (this runs for every row).
    std::vector<sql::Assignment> values;
    values.reserve(33);
    auto put = [&](sql::Assignment value) { values.push_back(std::move(value)); };
    put(t::id.set((*r.id)[i]));
    put(t::id_user.set((*r.id_user)[i]));
    put(t::id_location.set((*r.id_location)[i]));
    put(t::id_component.set((*r.id_component)[i]));
    put(t::id_components.set((*r.id_components)[i]));
    put(t::id_skin.set((*r.id_skin)[i]));
    put(t::name_en_component.set((*r.name_en_component)[i]));
    put(t::name_it_component.set((*r.name_it_component)[i]));
    put(t::name_es_component.set((*r.name_es_component)[i]));
    put(t::name_fr_component.set((*r.name_fr_component)[i]));
    put(t::name_de_component.set((*r.name_de_component)[i]));
    put(t::image_components.set((*r.image_components)[i]));
    put(t::name_en_components.set((*r.name_en_components)[i]));
    put(t::name_it_components.set((*r.name_it_components)[i]));
    put(t::name_es_components.set((*r.name_es_components)[i]));
    put(t::name_fr_components.set((*r.name_fr_components)[i]));
    put(t::name_de_components.set((*r.name_de_components)[i]));
    put(t::user_components_active.set((*r.user_components_active)[i]));
    put(t::component_order.set((*r.component_order)[i]));
    put(t::components_order.set((*r.components_order)[i]));
    put(t::last_update.set((*r.last_update)[i]));
    put(t::location_active.set((*r.location_active)[i]));
    put(t::location_current.set((*r.location_current)[i]));
    put(t::location_location_order.set((*r.location_location_order)[i]));
    put(t::location_name.set((*r.location_name)[i]));
    // The four place texts are always written as present texts, also when empty.
    put(t::location_name_tag.set(Optional((*r.location_name_tag)[i])));
    put(t::location_region.set(Optional((*r.location_region)[i])));
    put(t::location_country.set(Optional((*r.location_country)[i])));
    put(t::location_timezone_id.set(Optional((*r.location_timezone_id)[i])));
    put(t::location_utc_offset.set((*r.location_utc_offset)[i]));
    put(t::location_latitude.set((*r.location_latitude)[i]));
    put(t::location_longitude.set((*r.location_longitude)[i]));
    put(t::location_last_update.set((*r.location_last_update)[i]));
    return t::table.insert(std::move(values));
}

}  // namespace

std::int64_t LayoutTables::status(const UserComponentsResponse& r, std::int64_t appBuild, Fetch fetch) {
    const std::int64_t response = r.response.value_or(-1);
    if (response == -3 || response == -4) return fetch == Fetch::main ? response : -1;
    if (response != 1 && response != 2) return -1;
    if (!r.force_upgrade_build || r.force_upgrade_build->empty()) return -1;
    if (appBuild < r.force_upgrade_build->front()) return -2;
    if (response == 2) return 2;
    return linesUp(r) ? 1 : -1;
}

bool LayoutTables::rewrite(sql::Connection& db, const UserComponentsResponse& r) {
    namespace f = tables::force_upgrade;
    // Both tables come from one reply: committed together, so that a process ended between them
    // never keeps the minimum build of one reply beside the layout of another.
    auto written = db.transaction([&](sql::Transaction&) -> sql::Result<void> {
        auto upgrades =
            TableRewrite::replaceRowsWithin(db, f::table, forceUpgradeRows(r), [&](std::size_t i) {
                return f::table.insert({f::id.set((*r.force_upgrade_id)[i]),
                                        f::version.set((*r.force_upgrade_version)[i]),
                                        f::build.set((*r.force_upgrade_build)[i])});
            });
        if (!upgrades) return upgrades;
        return TableRewrite::replaceRowsWithin(db, tables::user_components_view::table, layoutRows(r),
                                               [&](std::size_t i) { return layoutRow(r, i); });
    });
    if (!written) platform::core::consoleLog(written.error().description());
    return written.ok();
}
