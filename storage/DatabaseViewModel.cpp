#include "storage/DatabaseViewModel.h"

#include <vector>

#include "platform/core/Console.h"
#include "platform/sql/Sql.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"

namespace {

namespace sql = platform::sql;

// The create statements in table order, each only when the table is missing.
std::vector<sql::CreateTable> createStatements() {
    using sql::primaryKey;
    std::vector<sql::CreateTable> statements;
    {
        using namespace tables::user;
        statements.push_back(table.create({primaryKey(id), email, name, surname, active}));
    }
    {
        using namespace tables::component;
        statements.push_back(table.create(
            {primaryKey(id), build_active, component_order, name_en, name_it, name_es, name_fr, name_de}));
    }
    {
        using namespace tables::components;
        statements.push_back(table.create({primaryKey(id), id_component, build_active, components_order,
                                           image, name_en, name_it, name_es, name_fr, name_de}));
    }
    {
        using namespace tables::force_upgrade;
        statements.push_back(table.create({primaryKey(id), version, build}));
    }
    {
        using namespace tables::location;
        statements.push_back(
            table.create({primaryKey(id), id_user, active, current, location_order, name, name_tag, region,
                          country, timezone_id, utc_offset, latitude, longitude, last_update}));
    }
    {
        using namespace tables::user_components_view;
        statements.push_back(table.create({primaryKey(id),       id_user,
                                           id_location,          id_component,
                                           id_components,        id_skin,
                                           name_en_component,    name_it_component,
                                           name_es_component,    name_fr_component,
                                           name_de_component,    image_components,
                                           name_en_components,   name_it_components,
                                           name_es_components,   name_fr_components,
                                           name_de_components,   user_components_active,
                                           component_order,      components_order,
                                           last_update,          location_active,
                                           location_current,     location_location_order,
                                           location_name,        location_name_tag,
                                           location_region,      location_country,
                                           location_timezone_id, location_utc_offset,
                                           location_latitude,    location_longitude,
                                           location_last_update}));
    }
    {
        using namespace tables::user_units_view;
        statements.push_back(
            table.create({primaryKey(id), id_user, unit_id, unit_name_en, unit_name_it, unit_name_es,
                          unit_name_fr, unit_name_de, units_id, units_name_en, units_name_it, units_name_es,
                          units_name_fr, units_name_de, last_update}));
    }
    {
        using namespace tables::location_user_components_view;
        statements.push_back(table.create({primaryKey(id), id_user, active, current, location_order, name,
                                           name_tag, region, country, timezone_id, utc_offset, latitude,
                                           longitude, last_update, user_components_num}));
    }
    for (sql::CreateTable& statement : statements) statement = statement.ifNotExists();
    return statements;
}

}  // namespace

DatabaseViewModel::DatabaseViewModel() {
    createTables();
}

void DatabaseViewModel::createTables() {
    using platform::core::consoleLog;
    auto db = LocalDatabase::open();
    if (!db) return consoleLog(db.error().description());
    for (const sql::CreateTable& statement : createStatements()) {
        auto created = db->run(statement);
        if (!created) return consoleLog(created.error().description());
    }
}
