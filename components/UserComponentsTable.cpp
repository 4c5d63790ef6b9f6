#include "components/UserComponentsTable.h"

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sql/Sql.h"
#include "storage/LocalTables.h"

namespace sql = platform::sql;
namespace t = tables::user_components_view;

namespace {

// The dashboard's pages in two steps. First one selection of the whole numbers of the rows of
// active places, in page, kind and card order, read in place: rows of one `id_location` make one
// page; within it, the active rows (`user_components_active` 1) of one `component_order` make one
// kind, its values taken from the first of them; rows of one `components_order` within that make
// one card, likewise. Then the texts of each page and kind (coordinates, names) from its first
// row, found by its `id`. When the row a page, kind or card is taken from cannot be read, it is
// left out with everything beneath it, as a grouped selection whose row failed to read leaves it
// out. The texts stay out of the ordered selection, so that its sort moves whole numbers only.
class PagesReader {
  public:
    explicit PagesReader(NameLanguage language) : language_(language) {}

    sql::Result<std::vector<UserComponentsLocalDB>> read(sql::Connection& db) {
        // Both steps read one state of the table, in one read transaction of the file.
        const bool own = !db.isInTransaction() && db.execute("BEGIN").ok();
        auto pages = readWithin(db);
        if (own) (void)db.execute("COMMIT");
        return pages;
    }

  private:
    sql::Result<std::vector<UserComponentsLocalDB>> readWithin(sql::Connection& db) {
        auto read = db.each(t::table.select()
                                .columns(t::id, t::id_location, t::user_components_active, t::component_order,
                                         t::id_component, t::components_order, t::location_current,
                                         t::id_components, t::id_skin)
                                .where(t::location_active == 1)
                                .orderBy({t::location_location_order.asc(), t::id_location.asc(),
                                          t::component_order.asc(), t::components_order.asc()}),
                            [this](const sql::RowCursor& row) { add(row); });
        if (!read) return read.error();
        // The texts of a page or kind: one statement, prepared once, run for each first row.
        auto texts = db.prepare(t::table.select()
                                    .columns(t::location_latitude, t::location_longitude,
                                             t::name_en_component, t::name_it_component, t::name_es_component,
                                             t::name_fr_component, t::name_de_component)
                                    .where(t::id == std::int64_t{0}));
        if (!texts) return texts.error();
        std::vector<UserComponentsLocalDB> pages;
        pages.reserve(pages_.size());
        for (Page& page : pages_) {
            std::optional<Texts> place = textsOf(*texts, page.row);
            if (!place) continue;
            std::vector<UserComponentsComponentLocalDB> kinds;
            kinds.reserve(page.kinds.size());
            for (Kind& kind : page.kinds) {
                std::optional<Texts> found = textsOf(*texts, kind.row);
                if (!found) continue;
                auto& [latitude, longitude, en, it, es, fr, de] = *found;
                std::string name = inLanguage(language_, en, it, es, fr, de);
                kinds.emplace_back(kind.id_component, kind.component_order, std::move(en), std::move(it),
                                   std::move(es), std::move(fr), std::move(de), std::move(name),
                                   std::move(latitude), std::move(longitude), std::move(kind.cards));
            }
            pages.emplace_back(page.id_location, std::move(std::get<0>(*place)),
                               std::move(std::get<1>(*place)), std::move(kinds));
        }
        return pages;
    }

    struct Kind {
        std::int64_t row, id_component, component_order;
        std::vector<UserComponentsComponentsLocalDB> cards;
    };
    struct Page {
        std::int64_t row, id_location;
        std::vector<Kind> kinds;
    };
    using Texts =
        std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string>;

    // Each value is read once, straight from the row; a card takes the ones read before it.
    void add(const sql::RowCursor& row) {
        auto ids = row.read(t::id, t::id_location);
        if (!ids) return;
        auto [id, place] = *ids;
        if (pages_.empty() || place != pages_.back().id_location) {
            // A place's rows all come together; a row of a place paged before belongs to it only.
            if (!paged_.insert(place).second) return;
            pages_.push_back({id, place, {}});
            kindOrder_.reset();
        }
        auto active = row.get(t::user_components_active);
        auto order = row.get(t::component_order);
        if (!active || *active != 1 || !order) return;  // a row of no readable position belongs to no kind
        auto& kinds = pages_.back().kinds;
        if (*order != kindOrder_) {
            kindOrder_ = *order;
            cardOrder_.reset();
            auto kind = row.get(t::id_component);
            kindRead_ = kind.ok();
            if (!kindRead_) return;
            kinds.push_back({id, *kind, *order, {}});
        }
        if (!kindRead_) return;
        auto position = row.get(t::components_order);
        if (!position || *position == cardOrder_) return;
        cardOrder_ = *position;
        auto rest = row.read(t::location_current, t::id_components, t::id_skin);
        if (!rest) return;
        auto [current, component, skin] = *rest;
        kinds.back().cards.push_back({id, place, current, component, skin, *position});
    }

    // The coordinates and the five kind names of the row with this `id`; none when one cannot be read.
    static std::optional<Texts> textsOf(sql::PreparedSelect& texts, std::int64_t id) {
        std::optional<Texts> found;
        auto read = texts.each({sql::Value{id}}, [&found](const sql::RowCursor& row) {
            auto values = row.read(t::location_latitude, t::location_longitude, t::name_en_component,
                                   t::name_it_component, t::name_es_component, t::name_fr_component,
                                   t::name_de_component);
            if (values) found = std::move(*values);
        });
        return read ? std::move(found) : std::nullopt;
    }

    NameLanguage language_;
    std::vector<Page> pages_;
    std::set<std::int64_t> paged_;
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
    return PagesReader(language).read(db);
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
