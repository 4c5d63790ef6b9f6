#include "app/tour/CustomizationsTour.h"

#include "app/tour/WeatherTabTour.h"
#include "customizations/CustomizationsView.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceView.h"
#include "dashboard/WeatherView.h"
#include "settings/DisplayView.h"

using platform::view::testing::Scene;

namespace {

void tourTextSize(Tour& tour) {
    Scene& scene = tour.scene();
    auto layout = [&]() -> LayoutSettings* {
        const auto* page = scene.find<DisplayView>();
        return page ? scene.state<DisplayView>(page).layout.get().get() : nullptr;
    };
    tour.towards("customizations-text-size");
    tour.tapIdentifier("customizations_display");
    tour.until("the text-size page's values", [&] { return layout() != nullptr; });
    // The app's own size, so that the slider takes touches; a new user's step is the middle one.
    tour.tapIdentifier("toggle");
    tour.until("the app's own text size at the middle step", [&] {
        return !layout()->fontSystemTextSize.get() && layout()->fontSliderValue.get() == 3.0f;
    });
    tour.animations();
    tour.shoot();
    tour.tapIdentifier("toggle");
    tour.until("the platform's text size again", [&] { return layout()->fontSystemTextSize.get(); });
    tour.back();
    tour.identifier("customizations_display");
}

}  // namespace

void tourCustomizations(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("customizations");
    scene.selectTab(0);
    weatherLoaded(tour);
    tour.tapIdentifier("weather_customizations");
    tour.component<CustomizationsView>();
    tour.identifier("customizations_interface");
    tour.animations();
    tour.shoot();

    tour.towards("customizations-places");
    tour.tapIdentifier("customizations_interface");
    // A position the weather tab waited out is not waited for here either.
    tour.until("the saved places", [&] {
        const auto* node = scene.find<InterfaceView>();
        if (!node) return false;
        auto& page = scene.state<InterfaceView>(node);
        return !page.locationCurrent->empty() &&
               (tour.positionGivenUp() || !page.locationManager->currentCity->empty());
    });
    tour.animations();
    tour.shoot();
    tour.towards("customizations-places-edit");
    tour.editMode();

    tour.towards("customizations-components");
    tour.tapIdentifier("interface_place");
    tour.until("the place's components", [&] {
        const auto* node = scene.find<InterfaceComponentView>();
        return node &&
               *scene.state<InterfaceComponentView>(node).userComponentsForSelectedLocationLoaded == 1;
    });
    tour.animations();
    tour.shoot();
    tour.towards("customizations-components-edit");
    tour.editMode();
    tour.back();
    tour.component<InterfaceView>();
    tour.back();
    tour.component<CustomizationsView>();

    tourTextSize(tour);
    tour.back();
    tour.gone<CustomizationsView>();
    weatherLoaded(tour);
}
