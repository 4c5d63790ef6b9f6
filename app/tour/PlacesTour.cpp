#include "app/tour/PlacesTour.h"

#include "location/LocationView.h"
#include "platform/view/LocalizedText.h"

using platform::view::localizedText;
using platform::view::testing::Scene;

void tourPlaces(Tour& tour) {
    Scene& scene = tour.scene();
    auto places = [&]() -> LocationView::State* {
        const auto* node = scene.find<LocationView>();
        return node ? &scene.state<LocationView>(node) : nullptr;
    };
    tour.towards("places");
    scene.selectTab(1);
    tour.until("the device position with its weather", [&] {
        auto* state = places();
        return state && *state->weatherLoaded && !state->locationManager->currentCity->empty();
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
    tour.tapIdentifier("location_search_hit");
    tour.until("the place added with its weather", [&] {
        auto* state = places();
        return state->location->size() > before && !*state->isSearching && *state->weatherLoaded;
    });
    tour.animations();
    tour.shoot();

    tour.towards("places-edit");
    tour.editMode();
}
