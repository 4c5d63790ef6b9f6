#include "components/UserComponentsTable.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sql/Sql.h"
#include "storage/LocalTables.h"

namespace sql = platform::sql;
namespace t = tables::user_components_view;

namespace {

// The kinds of every place, each with its cards, from one selection of the active rows in place,
// kind and card order, read in place row by row. Rows of one `id_location` make one place's
// kinds; within it, rows of one `component_order` make one kind, its values taken from the first
// of them; rows of one `components_order` within that make one card, likewise. When the row a
// kind or card is taken from cannot be read, the kind (with its cards) or the card is left out, as
// a grouped selection whose row failed to read leaves it out. A row of no readable place or
// position belongs to none.
class KindsByPlace {
  public:
    sql::Result<void> read(sql::Connection& db, NameLanguage language) {
        language_ = language;
        return db.each(t::table.select()
                           .columns(t::id_location, t::component_order, t::components_order, t::id_component,
                                    t::name_en_component, t::name_it_component, t::name_es_component,
                                    t::name_fr_component, t::name_de_component, t::location_latitude,
                                    t::location_longitude, t::id, t::location_current, t::id_components,
                                    t::id_skin)
                           .where(t::user_components_active == 1)
                           .orderBy({t::id_location.asc(), t::component_order.asc(), t::components_order.asc()}),
                       [this](const sql::RowCursor& row) { add(row); });
    }

    // The kinds of `idLocation`, moved out (none for a place without active rows).
    std::vector<UserComponentsComponentLocalDB> take(std::int64_t idLocation) {
        auto found = places_.find(idLocation);
        return found == places_.end() ? std::vector<UserComponentsComponentLocalDB>{} : std::move(found->second);
    }

  private:
    void add(const sql::RowCursor& row) {
        auto place = row.get(t::id_location);
        auto order = row.get(t::component_order);
        if (!place || !order) return;
        if (*place != placeId_ || !kinds_) {
            placeId_ = *place;
            kinds_ = &places_[*place];
            kindOrder_.reset();
        }
        if (*order != kindOrder_) {
            kindOrder_ = *order;
            cardOrder_.reset();
            auto values = row.read(t::id_component, t::name_en_component, t::name_it_component,
                                   t::name_es_component, t::name_fr_component, t::name_de_component,
                                   t::location_latitude, t::location_longitude);
            kindRead_ = values.ok();
            if (!kindRead_) return;
            auto& [idComponent, en, it, es, fr, de, latitude, longitude] = *values;
            std::string name = inLanguage(language_, en, it, es, fr, de);
            kinds_->emplace_back(idComponent, *order, std::move(en), std::move(it), std::move(es), std::move(fr),
                                 std::move(de), std::move(name), std::move(latitude), std::move(longitude));
        }
        if (!kindRead_) return;
        auto position = row.get(t::components_order);
        if (!position || *position == cardOrder_) return;
        cardOrder_ = *position;
        auto card = row.as<UserComponentsComponentsLocalDB>(t::id, t::id_location, t::location_current,
                                                           t::id_components, t::id_skin, t::components_order);
        if (card) kinds_->back().components.push_back(*card);
    }

    NameLanguage language_{};
    std::map<std::int64_t, std::vector<UserComponentsComponentLocalDB>> places_;
    std::vector<UserComponentsComponentLocalDB>* kinds_ = nullptr;  // of the place being read
    std::int64_t placeId_ = 0;
    std::optional<std::int64_t> kindOrder_, cardOrder_;  // the group being read
    bool kindRead_ = false;
};

template <typename Record>
sql::Result<void> readPlaces(sql::Connection& db, const sql::Select& select, std::vector<Record>& into) {
    into.clear();
    auto rows = db.run(select);
    if (!rows) return rows.error();
    for (const sql::Row& row : *rows) {
        auto place = row.as<Record>(t::id, t::id_location, t::location_name);
        if (place) into.push_back(std::move(*place));
    }
    return {};
}

}  // namespace

sql::Result<std::vector<UserComponentsLocalDB>> UserComponentsTable::readPages(sql::Connection& db,
                                                                               NameLanguage language) {
    std::vector<UserComponentsLocalDB> pages;
    auto places = db.each(t::table.select()
                              .columns(t::id_location, t::location_latitude, t::location_longitude)
                              .where(t::location_active == 1)
                              .groupBy(t::id_location)
                              .orderBy(t::location_location_order.asc()),
                          [&pages](const sql::RowCursor& row) {
                              auto place = row.read(t::id_location, t::location_latitude, t::location_longitude);
                              if (!place) return;
                              auto& [idLocation, latitude, longitude] = *place;
                              pages.emplace_back(idLocation, std::move(latitude), std::move(longitude),
                                                 std::vector<UserComponentsComponentLocalDB>{});
                          });
    if (!places) return places.error();
    // A failed selection of the kinds leaves every page without any.
    KindsByPlace kinds;
    if (kinds.read(db, language))
        for (auto& page : pages) page.component = kinds.take(page.id_location);
    return pages;
}

sql::Result<void> UserComponentsTable::readKinds(sql::Connection& db, std::int64_t idLocation,
                                                 std::vector<ComponentUserComponentsLocalDB>& into) {
    into.clear();
    auto rows = db.run(t::table.select()
                           .where(t::user_components_active == 1 && t::id_location == idLocation)
                           .groupBy(t::id_component)
                           .orderBy(t::component_order.asc()));
    if (!rows) return rows.error();
    for (const sql::Row& row : *rows) {
        auto kind = row.as<ComponentUserComponentsLocalDB>(
            t::id_component, t::component_order, t::name_en_component, t::name_it_component,
            t::name_es_component, t::name_fr_component, t::name_de_component);
        if (kind) into.push_back(std::move(*kind));
    }
    return {};
}

sql::Result<void> UserComponentsTable::readCards(sql::Connection& db, std::int64_t idLocation,
                                                 std::int64_t idComponent,
                                                 std::vector<ComponentsUserComponentsLocalDB>& into) {
    into.clear();
    auto rows = db.run(t::table.select()
                           .where(t::user_components_active == 1 && t::id_location == idLocation &&
                                  t::id_component == idComponent)
                           .orderBy(t::components_order.asc()));
    if (!rows) return rows.error();
    for (const sql::Row& row : *rows) {
        auto card = row.as<ComponentsUserComponentsLocalDB>(
            t::id_components, t::components_order, t::name_en_components, t::name_it_components,
            t::name_es_components, t::name_fr_components, t::name_de_components);
        if (card) into.push_back(std::move(*card));
    }
    return {};
}

sql::Result<void> UserComponentsTable::readDevicePlaces(
    sql::Connection& db, std::vector<LocationLocalUserComponentsLocalDB>& into) {
    return readPlaces(db, t::table.select().where(t::location_current == 1).groupBy(t::id_location), into);
}

sql::Result<void> UserComponentsTable::readSavedPlaces(sql::Connection& db,
                                                       std::vector<LocationUserComponentsLocalDB>& into) {
    return readPlaces(db,
                      t::table.select()
                          .where(t::location_current == 0)
                          .groupBy(t::id_location)
                          .orderBy(t::location_location_order.asc()),
                      into);
}
