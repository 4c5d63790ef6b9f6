#include "tools/devserver/backend/SamplePlaces.h"

#include <cstdio>

#include "tools/devserver/ServerClock.h"
#include "tools/devserver/backend/BackendCatalogue.h"
#include "tools/devserver/backend/BackendStore.h"
#include "tools/devserver/weather/PlaceDirectory.h"

namespace devserver {

namespace {

// Coordinates as the place search hands them to the app: three decimals.
std::string coordinateText(double degrees) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", degrees);
    return buffer;
}

}  // namespace

const std::vector<SamplePlaces::Place>& SamplePlaces::places() {
    // New York: current and detailed observations, both forecasts, temperature, humidity,
    // the sun and the moon.
    static const std::vector<Place> list = {{"Rome", {}},
                                            {"New York", {17, 18, 19, 20, 1, 4, 12, 13}},
                                            {"London", {}},
                                            {"Paris", {}},
                                            {"Tokyo", {}},
                                            {"Sydney", {}},
                                            {"Berlin", {}},
                                            {"Madrid", {}},
                                            {"Toronto", {}},
                                            {"Cairo", {}},
                                            // Twenty more, for the start-up benchmark's thirty.
                                            {"Dublin", {}},
                                            {"Lisbon", {}},
                                            {"Amsterdam", {}},
                                            {"Vienna", {}},
                                            {"Prague", {}},
                                            {"Oslo", {}},
                                            {"Athens", {}},
                                            {"Istanbul", {}},
                                            {"Nairobi", {}},
                                            {"Dubai", {}},
                                            {"Mumbai", {}},
                                            {"Bangkok", {}},
                                            {"Singapore", {}},
                                            {"Seoul", {}},
                                            {"Auckland", {}},
                                            {"Chicago", {}},
                                            {"Miami", {}},
                                            {"Lima", {}},
                                            {"Santiago", {}},
                                            {"Buenos Aires", {}}};
    return list;
}

void SamplePlaces::add(BackendStore& store, std::int64_t idUser, std::size_t count) {
    std::int64_t order = 0;
    for (std::size_t i = 0; i < count && i < places().size(); ++i) {
        const Place& sample = places()[i];
        auto found = PlaceDirectory::search(sample.city, 1);
        if (found.empty() || found.front()->name != sample.city) continue;
        const City& city = *found.front();
        store.db().run(
            "INSERT INTO places (id_user, name, name_tag, region, country, timezone_id, utc_offset, "
            "latitude, "
            "longitude, location_order, active, last_update) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
            idUser, city.name, city.name + ", " + city.region + ", " + city.country, city.region,
            city.country, city.timezoneId, PlaceDirectory::offsetAt(city, ServerClock::now()),
            coordinateText(city.lat), coordinateText(city.lon), ++order, BackendStore::now());
        const std::int64_t idLocation = store.db().lastInsertId();
        if (sample.cards.empty()) {
            for (const CatalogueCard* card : BackendCatalogue::defaultDashboard())
                store.placeCard(idUser, idLocation, card->id);
        } else {
            for (int card : sample.cards) store.placeCard(idUser, idLocation, card);
        }
    }
}

}  // namespace devserver
