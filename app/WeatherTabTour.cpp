#include "app/WeatherTabTour.h"

#include "app/TourWaiting.h"
#include "dashboard/WeatherView.h"

using platform::view::testing::Scene;

void tourWeatherTab(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    const auto* tab = scene.find<WeatherView>();
    if (!tab) return;
    WeatherScreen& screen = *scene.state<WeatherView>(tab).screen;
    waitFor(
        scene, [&] { return screen.allWeatherDataLoaded.get() != 0; }, 10);
    const std::size_t pages = screen.userComponentsVM->userComponentsLocalDB->size();
    for (std::size_t page = 1; page < pages; ++page) {
        if (!scene.swipePage(true)) break;
        scene.advance(1.0);
        shoot("weather-" + std::to_string(page + 1));
    }
    for (std::size_t page = 1; page < pages; ++page) {
        scene.swipePage(false);
        scene.advance(0.5);
    }
    if (const auto* menu = scene.findIdentifier("weather_place_menu")) {
        scene.tap(menu);
        scene.advance(1.0);
        shoot("weather-menu");
        scene.tapAt({8, 8});  // outside the menu: it closes
        scene.advance(1.0);
    }
}
