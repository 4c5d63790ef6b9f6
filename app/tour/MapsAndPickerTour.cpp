#include "app/tour/MapsAndPickerTour.h"

#include "app/tour/WeatherTabTour.h"
#include "editing/AddComponentsView.h"
#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentLayer.h"
#include "maps/MapsCurrentView.h"
#include "platform/map/ViewController.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Presentation.h"
#include "platform/view/TextInput.h"
#include "state/LocalizedString.h"

using platform::view::localizedText;
using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// Every map on show has its style, its weather layer over the base and each tile it draws now.
bool mapsSettled(const Scene& scene) {
    int maps = 0;
    bool settled = true;
    scene.findWhere([&](const Node& node) {
        for (const auto& map : platform::map::mapViewsShownBy(node)) {
            ++maps;
            bool weatherLayer = false;
            for (const auto& layer : map->map().style().layers())
                if (!layer.fromStyleDocument) weatherLayer = true;
            if (!weatherLayer || !map->tilesSettled()) settled = false;
        }
        return false;
    });
    return maps > 0 && settled;
}

void waitForMaps(Tour& tour) {
    tour.until("the map's tiles", [&] { return mapsSettled(tour.scene()); });
    tour.animations();
}

// Chooses layer `index` in the map page's layer menu.
void chooseLayer(Tour& tour, int index) {
    Scene& scene = tour.scene();
    tour.tapIdentifier("maps_layer_button");
    const auto layer = *MapsCurrentLayer::at(index);
    tour.tapText(localizedString(layer.nameKey, "MapsCurrentDetailView"));
    tour.until("the layer chosen", [&] {
        const Node* page = scene.find<MapsCurrentDetailView>();
        if (!page) return false;
        const auto& state = scene.state<MapsCurrentDetailView>(page);
        return *state.sort == index && !*state.menuShown;
    });
    waitForMaps(tour);
}

void tourMapPage(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("weather-map-card");
    scene.selectTab(0);
    weatherLoaded(tour);
    seekCard<MapsCurrentView>(tour);
    waitForMaps(tour);
    tour.shoot();
    tour.towards("map-page");
    tour.tapComponent<MapsCurrentView>();
    tour.component<MapsCurrentDetailView>();
    waitForMaps(tour);
    tour.shoot();
    tour.towards("map-page-menu");
    tour.tapIdentifier("maps_layer_button");
    tour.until("the layer menu", [&] {
        const Node* page = scene.find<MapsCurrentDetailView>();
        return page && *scene.state<MapsCurrentDetailView>(page).menuShown;
    });
    tour.animations();
    tour.shoot();
    tour.tapIdentifier("maps_layer_button");  // closes it again
    const std::int64_t remembered = *scene.state<MapsCurrentDetailView>().sort;
    const char* names[] = {"clouds", "temperature", "precipitation", "pressure", "wind"};
    for (int index = 0; index < MapsCurrentLayer::count; ++index) {
        if (index == remembered) continue;
        tour.towards(std::string("map-page-") + names[index]);
        chooseLayer(tour, index);
        tour.shoot();
    }
    tour.towards("weather-after-map");
    chooseLayer(tour, int(remembered));
    tour.back();
    tour.gone<MapsCurrentDetailView>();
}

AddComponentsView::State* picker(const Scene& scene) {
    const Node* node = scene.find<AddComponentsView>();
    return node ? &scene.state<AddComponentsView>(node) : nullptr;
}

void tourPicker(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("picker-places");
    weatherLoaded(tour);
    tour.tapIdentifier("weather_add_components");
    tour.until("the picker's components and places", [&] {
        auto* state = picker(scene);
        return state && *state->componentsLoaded == 1 && !state->userComponents->empty() &&
               !state->location->empty();
    });
    tour.tapIdentifier("add_components_place_chooser");
    tour.identifier(platform::view::presentation::kDialogIdentifier);
    tour.animations();
    tour.shoot();

    tour.towards("picker");
    // The place saved last (on the places tab) has none of the cards yet.
    const auto& places = *picker(scene)->location;
    const auto last = std::int64_t(places.size());
    tour.tapText(AddComponentsView::shortName(places.back().name.value_or("")));
    tour.goneIdentifier(platform::view::presentation::kDialogIdentifier);
    tour.until("the place saved last chosen", [&] { return *picker(scene)->selected_location == last; });
    for (const char* tile : {"add_components_tile_17", "add_components_tile_19"}) tour.tapIdentifier(tile);
    tour.until("the two components chosen", [&] { return picker(scene)->selected_components->size() == 2; });
    tour.animations();  // the previews
    tour.shoot();

    tour.towards("picker-search");
    tour.tapText(localizedText("add_components_search_location"));
    scene.type("Be");
    tour.until("the places found", [&] { return !picker(scene)->searchLocation->empty(); });
    tour.animations();
    tour.shoot();
    tour.towards("picker-alert");
    tour.tapIdentifier("add_components_search_hit");
    tour.until("the alert", [&] { return *picker(scene)->showAlert; });
    tour.identifier(platform::view::presentation::kAlertIdentifier);
    tour.animations();
    tour.shoot();
    tour.tapText(localizedText("OK"));
    tour.goneIdentifier(platform::view::presentation::kAlertIdentifier);
    platform::view::dismissKeyboard();
    tour.animations();

    tour.towards("weather-after-add");
    tour.until("the Add enabled", [&] { return *picker(scene)->canAdd; });
    tour.tapIdentifier("add_components_add");
    tour.gone<AddComponentsView>();
    weatherLoaded(tour);
    tour.shoot();
}

}  // namespace

void tourMapsAndPicker(Tour& tour) {
    tourMapPage(tour);
    tourPicker(tour);
}
