#include "app/tour/PlacesTour.h"

#include <algorithm>
#include <string>

#include "location/LocationView.h"
#include "platform/view/LocalizedText.h"

using platform::view::localizedText;
using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// The row of the first place found that is not saved yet: saving a place again only raises the
// "already saved" alert, and a home with many places has saved some of the hits.
const Node* unsavedHit(const Scene& scene, const LocationView::State& places) {
    for (const auto& hit : *places.searchLocation) {
        const std::string name = hit.name.value_or("");
        const bool saved = std::any_of(places.location->begin(), places.location->end(),
                                       [&](const auto& row) { return row.name.value_or("") == name; });
        if (saved || name.empty()) continue;
        if (const Node* row = scene.findWhere([&](const Node& n) {
                if (n.element().accessibilityIdentifier().value_or("") != "location_search_hit") return false;
                const auto texts = scene.texts(&n);
                return !texts.empty() && texts.front().rfind(name + ",", 0) == 0;
            }))
            return row;
    }
    return nullptr;
}

}  // namespace

void tourPlaces(Tour& tour) {
    Scene& scene = tour.scene();
    auto places = [&]() -> LocationView::State* {
        const auto* node = scene.find<LocationView>();
        return node ? &scene.state<LocationView>(node) : nullptr;
    };
    tour.towards("places");
    scene.selectTab(1);
    // A position the weather tab waited out is not waited for here either: the row shows without it.
    tour.until("the device position with its weather", [&] {
        auto* state = places();
        return state && *state->weatherLoaded &&
               (tour.positionGivenUp() || !state->locationManager->currentCity->empty());
    });
    tour.animations();
    tour.shoot();

    tour.towards("places-search");
    tour.tapText(localizedText("add_components_search_location"));
    scene.type("Be");
    tour.until("the places found", [&] { return !places()->searchLocation->empty(); });
    tour.animations();
    tour.shoot();

    tour.towards("places-added");
    const std::size_t before = places()->location->size();
    tour.tap("a place found that is not saved", [&] { return unsavedHit(scene, *places()); });
    tour.until("the place added with its weather", [&] {
        auto* state = places();
        return state->location->size() > before && !*state->isSearching && *state->weatherLoaded;
    });
    tour.animations();
    tour.shoot();

    tour.towards("places-edit");
    tour.editMode();
}
