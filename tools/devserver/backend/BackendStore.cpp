#include "tools/devserver/backend/BackendStore.h"

#include <ctime>
#include <vector>

#include "tools/devserver/backend/BackendCatalogue.h"
#include "tools/devserver/backend/SamplePlaces.h"

namespace devserver {

BackendStore::BackendStore(const std::string& path) : db_(path) {
    db_.exec("PRAGMA foreign_keys = ON");
    createSchema();
}

void BackendStore::createSchema() {
    db_.exec(R"sql(
        CREATE TABLE IF NOT EXISTS users (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            kind TEXT NOT NULL,
            email TEXT NOT NULL DEFAULT '',
            name TEXT NOT NULL DEFAULT '',
            surname TEXT NOT NULL DEFAULT '',
            password_hash TEXT NOT NULL DEFAULT '',
            apple_user TEXT NOT NULL DEFAULT '',
            device_code TEXT NOT NULL DEFAULT '',
            active INTEGER NOT NULL DEFAULT 1,
            device_city TEXT NOT NULL DEFAULT '',
            device_latitude TEXT NOT NULL DEFAULT '',
            device_longitude TEXT NOT NULL DEFAULT '',
            device_last_update TEXT NOT NULL DEFAULT '',
            last_update TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS users_email ON users(email);
        CREATE INDEX IF NOT EXISTS users_apple ON users(apple_user);
        CREATE INDEX IF NOT EXISTS users_device ON users(device_code);
        CREATE TABLE IF NOT EXISTS places (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            id_user INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            name TEXT NOT NULL,
            name_tag TEXT NOT NULL,
            region TEXT NOT NULL,
            country TEXT NOT NULL,
            timezone_id TEXT NOT NULL,
            utc_offset REAL NOT NULL,
            latitude TEXT NOT NULL,
            longitude TEXT NOT NULL,
            location_order INTEGER NOT NULL,
            active INTEGER NOT NULL DEFAULT 1,
            last_update TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS layout (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            id_user INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            id_location INTEGER NOT NULL,
            id_component INTEGER NOT NULL,
            id_components INTEGER NOT NULL,
            id_skin INTEGER NOT NULL DEFAULT 0,
            active INTEGER NOT NULL DEFAULT 1,
            component_order INTEGER NOT NULL,
            components_order INTEGER NOT NULL,
            last_update TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS unit_choices (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            id_user INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            unit_id INTEGER NOT NULL,
            units_id INTEGER NOT NULL,
            last_update TEXT NOT NULL,
            UNIQUE (id_user, unit_id));
        CREATE TABLE IF NOT EXISTS skins (
            id_user INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            id_skin INTEGER NOT NULL,
            last_update TEXT NOT NULL,
            PRIMARY KEY (id_user, id_skin));
        CREATE TABLE IF NOT EXISTS tokens (
            id_user INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
            token TEXT NOT NULL,
            last_update TEXT NOT NULL,
            PRIMARY KEY (id_user, token));
    )sql");
}

void BackendStore::reset() {
    SqliteTransaction tx(db_);
    for (const char* table : {"tokens", "skins", "unit_choices", "layout", "places", "users"})
        db_.exec(std::string("DELETE FROM ") + table);
    db_.exec("DELETE FROM sqlite_sequence");
    tx.commit();
}

std::string BackendStore::now() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
    return buffer;
}

bool BackendStore::userExists(std::int64_t idUser) {
    return db_.queryInteger("SELECT 1 FROM users WHERE id = ?", idUser).has_value();
}

std::int64_t BackendStore::createUser(const std::string& kind, const std::string& email,
                                      const std::string& name, const std::string& surname,
                                      const std::string& passwordHash, const std::string& appleUser,
                                      const std::string& deviceCode) {
    db_.run(
        "INSERT INTO users (kind, email, name, surname, password_hash, apple_user, device_code, last_update) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        kind, email, name, surname, passwordHash, appleUser, deviceCode, now());
    std::int64_t id = db_.lastInsertId();
    for (const CatalogueCard* card : BackendCatalogue::defaultDashboard())
        placeCard(id, devicePosition, card->id);
    for (const UnitCategory& category : BackendCatalogue::unitCategories())
        db_.run("INSERT INTO unit_choices (id_user, unit_id, units_id, last_update) VALUES (?, ?, ?, ?)", id,
                category.id, BackendCatalogue::defaultOption(category.id), now());
    if (samplePlaces > 0) SamplePlaces::add(*this, id, static_cast<std::size_t>(samplePlaces));
    return id;
}

void BackendStore::deleteUser(std::int64_t idUser) {
    for (const char* table : {"tokens", "skins", "unit_choices", "layout", "places"})
        db_.run(std::string("DELETE FROM ") + table + " WHERE id_user = ?", idUser);
    db_.run("DELETE FROM users WHERE id = ?", idUser);
}

std::optional<std::int64_t> BackendStore::placeOwner(std::int64_t idLocation) {
    return db_.queryInteger("SELECT id_user FROM places WHERE id = ?", idLocation);
}

bool BackendStore::hasPlace(std::int64_t idUser, std::int64_t idLocation) {
    if (idLocation == devicePosition) return userExists(idUser);
    auto owner = placeOwner(idLocation);
    return owner && *owner == idUser;
}

bool BackendStore::placeCard(std::int64_t idUser, std::int64_t idLocation, int idCard) {
    const CatalogueCard* card = BackendCatalogue::findCard(idCard);
    if (!card) return false;
    if (db_.queryInteger("SELECT 1 FROM layout WHERE id_user = ? AND id_location = ? AND id_components = ?",
                         idUser, idLocation, idCard))
        return false;
    auto componentOrder = db_.queryInteger(
        "SELECT component_order FROM layout WHERE id_user = ? AND id_location = ? AND id_component = ?",
        idUser, idLocation, card->component);
    std::int64_t cardOrder = 1;
    if (componentOrder) {
        cardOrder = db_.queryInteger(
                           "SELECT MAX(components_order) FROM layout "
                           "WHERE id_user = ? AND id_location = ? AND id_component = ?",
                           idUser, idLocation, card->component)
                        .value_or(0) +
                    1;
    } else {
        componentOrder =
            db_.queryInteger("SELECT MAX(component_order) FROM layout WHERE id_user = ? AND id_location = ?",
                             idUser, idLocation)
                .value_or(0) +
            1;
    }
    db_.run(
        "INSERT INTO layout (id_user, id_location, id_component, id_components, id_skin, active, "
        "component_order, "
        "components_order, last_update) VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?)",
        idUser, idLocation, card->component, idCard, *componentOrder, cardOrder, now());
    return true;
}

void BackendStore::renumberLayout(std::int64_t idUser, std::int64_t idLocation) {
    std::vector<std::int64_t> components;
    {
        auto st = db_.prepare(
            "SELECT id_component FROM layout WHERE id_user = ? AND id_location = ? "
            "GROUP BY id_component ORDER BY MIN(component_order), id_component");
        st.bind(1, idUser).bind(2, idLocation);
        while (st.step()) components.push_back(st.integer(0));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        db_.run(
            "UPDATE layout SET component_order = ? WHERE id_user = ? AND id_location = ? AND id_component = "
            "?",
            static_cast<std::int64_t>(i + 1), idUser, idLocation, components[i]);
        std::vector<std::int64_t> rows;
        {
            auto st = db_.prepare(
                "SELECT id FROM layout WHERE id_user = ? AND id_location = ? AND id_component = ? "
                "ORDER BY components_order, id");
            st.bind(1, idUser).bind(2, idLocation).bind(3, components[i]);
            while (st.step()) rows.push_back(st.integer(0));
        }
        for (std::size_t j = 0; j < rows.size(); ++j)
            db_.run("UPDATE layout SET components_order = ? WHERE id = ?", static_cast<std::int64_t>(j + 1),
                    rows[j]);
    }
}

void BackendStore::renumberPlaces(std::int64_t idUser) {
    std::vector<std::int64_t> places;
    {
        auto st = db_.prepare("SELECT id FROM places WHERE id_user = ? ORDER BY location_order, id");
        st.bind(1, idUser);
        while (st.step()) places.push_back(st.integer(0));
    }
    for (std::size_t i = 0; i < places.size(); ++i)
        db_.run("UPDATE places SET location_order = ? WHERE id = ?", static_cast<std::int64_t>(i + 1),
                places[i]);
}

}  // namespace devserver
