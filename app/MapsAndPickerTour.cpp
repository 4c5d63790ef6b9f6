#include "app/MapsAndPickerTour.h"

#include "app/TourWaiting.h"
#include "editing/AddComponentsView.h"
#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentView.h"
#include "platform/view/LocalizedText.h"

using platform::view::Node;
using platform::view::localizedText;
using platform::view::testing::Scene;

namespace {

// The style and the tiles come over the network; a little while settles them.
void settleTiles(Scene& scene) { waitFor(scene, [] { return false; }, 2.5); }

void tourMapPage(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    const Node* card = scene.find<MapsCurrentView>();
    if (!card) return;
    reveal(scene, card);
    settleTiles(scene);
    shoot("weather-map-card");
    scene.tap(scene.find<MapsCurrentView>());
    waitFor(scene, [&] { return scene.find<MapsCurrentDetailView>() != nullptr; }, 5);
    if (!scene.find<MapsCurrentDetailView>()) return;
    settleTiles(scene);
    shoot("map-page");
    if (const Node* button = scene.findIdentifier("maps_layer_button")) {
        scene.tap(button);
        scene.advance(1.0);
        shoot("map-page-menu");
        if (const Node* temperature = scene.findText(localizedText("maps_current_layer_temperature"))) {
            scene.tap(temperature);
            settleTiles(scene);
            shoot("map-page-temperature");
        }
    }
    scene.goBack();
    scene.advance(1.0);
}

void tourPicker(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    const Node* link = scene.findIdentifier("weather_add_components");
    if (!link) return;
    scene.tap(link);
    auto picker = [&]() -> AddComponentsView::State* {
        const Node* node = scene.find<AddComponentsView>();
        return node ? &scene.state<AddComponentsView>(node) : nullptr;
    };
    waitFor(scene, [&] { return picker() && *picker()->componentsLoaded == 1 && !picker()->userComponents->empty(); }, 10);
    if (!picker()) return;
    if (const Node* chooser = scene.findIdentifier("add_components_place_chooser")) {
        scene.tap(chooser);
        scene.advance(1.0);
        shoot("picker-places");
        const auto& places = *picker()->location;
        const Node* first = places.empty() ? nullptr : scene.findText(AddComponentsView::shortName(places.front().name.value_or("")));
        if (first) {
            scene.tap(first);
        } else {
            scene.tap(scene.findText(localizedText("Cancel")));
        }
        scene.advance(1.0);
    }
    for (const char* tile : {"add_components_tile_17", "add_components_tile_19"})
        if (const Node* node = scene.findIdentifier(tile)) {
            scene.tap(node);
            scene.advance(0.3);
        }
    waitFor(scene, [] { return false; }, 0.5);  // the previews
    shoot("picker");
    const Node* field = scene.findText(localizedText("add_components_search_location"));
    if (field) {
        scene.tap(field);
        scene.type("Be");
        waitFor(scene, [&] { return !picker()->searchLocation->empty(); }, 10);
        shoot("picker-search");
        if (const Node* hit = scene.findIdentifier("add_components_search_hit")) {
            scene.tap(hit);
            waitFor(scene, [&] { return *picker()->showAlert; }, 10);
            if (*picker()->showAlert) {
                shoot("picker-alert");
                if (const Node* ok = scene.findText(localizedText("OK"))) scene.tap(ok);
                scene.advance(1.0);
            }
        }
        platform::view::dismissKeyboard();
        scene.advance(0.5);
    }
    scene.goBack();
    scene.advance(1.0);
}

}  // namespace

void tourMapsAndPicker(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    tourMapPage(scene, shoot);
    tourPicker(scene, shoot);
}
