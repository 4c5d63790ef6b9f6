#include "app/tour/WeatherTabTour.h"

#include <cstdio>
#include <string>

#include "dashboard/WeatherView.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Presentation.h"

using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// How long a shot of the tab waits for the device's position and its city (real seconds).
constexpr double kPositionLimit = 30;

WeatherScreen* screenOf(const Scene& scene) {
    const Node* tab = scene.find<WeatherView>();
    return tab ? scene.state<WeatherView>(tab).screen.get().get() : nullptr;
}

std::string deviceCity(const Scene& scene) {
    const Node* tab = scene.find<WeatherView>();
    return tab ? scene.state<WeatherView>(tab).locationManager->currentCity.get() : std::string();
}

bool showsPages(const WeatherScreen& screen) {
    const auto status = screen.userComponentsLoaded.get();
    return (status == 1 || status == -7) && !screen.userComponentsVM->userComponentsLocalDB->empty();
}

// Whether the tree holds a card, and whether every card it holds shows `loaded`.
bool cardsShow(const Scene& scene, bool loaded) {
    bool any = false, all = true;
    scene.findWhere([&](const Node& node) {
        if (const auto* card = Tour::inputs<ComponentsView>(node)) {
            any = true;
            if (card->isWeatherLoaded != loaded) all = false;
        }
        return false;
    });
    return any && all;
}

// How far the weather tab got with its load, for the message of a stop: the tab, its status
// (`ScreenStatus`), its pages, the step its weather reached and its cards.
std::string loadReached(const Scene& scene) {
    const WeatherScreen* screen = screenOf(scene);
    if (!screen) return "no weather tab on show";
    const auto& pages = screen->userComponentsVM->userComponentsLocalDB.get();
    const auto weather = screen->allWeatherDataLoaded.get();
    return "the tab's status " + std::to_string(screen->userComponentsLoaded.get()) + ", " +
           std::to_string(pages.size()) + " pages, " +
           (weather == WeatherScreen::kAllLoaded                 ? "all of their weather"
            : weather == WeatherScreen::kLoadedWithoutAirQuality ? "their weather without the air quality"
                                                                 : "not all of their weather yet") +
           ", cards " + (cardsShow(scene, true) ? "loaded" : "waiting");
}

}  // namespace

WeatherScreen& weatherLoaded(Tour& tour) {
    Scene& scene = tour.scene();
    auto loaded = [&] {
        const WeatherScreen* screen = screenOf(scene);
        if (!screen || !showsPages(*screen)) return false;
        const auto weather = screen->allWeatherDataLoaded.get();
        if (weather != 1 && weather != 2) return false;
        // The device's page has no weather while its position is not known, and keeps its cards
        // waiting when the lookup fails: the wait below gives the position its while.
        if (!screen->everyPageHasItsWeather()) return true;
        scene.graph().update();
        return cardsShow(scene, true);
    };
    try {
        tour.until("the weather tab's weather", loaded);
    } catch (const TourStopped&) {
        throw TourStopped(tour.heading(),
                          "the weather tab's weather did not come (" + loadReached(scene) + ")");
    }
    // A load that went out before the device's position was known leaves its page without
    // weather, and the toolbar without the city the position's lookup names; the position's
    // arrival loads again. A lookup that fails leaves them so: the shot then shows that.
    const bool complete = tour.untilOrAfter(tour.positionGivenUp() ? 0 : kPositionLimit, [&] {
        const WeatherScreen* screen = screenOf(scene);
        if (!screen || deviceCity(scene).empty() || !screen->everyPageHasItsWeather()) return false;
        scene.graph().update();
        return cardsShow(scene, true);
    });
    if (!complete) {
        tour.givePositionUp();
        std::fprintf(stderr, "tour: %s: shot without the device's position or city\n",
                     tour.heading().c_str());
    }
    tour.animations(1);
    return *screenOf(scene);
}

void shootWhileLoading(Tour& tour) {
    Scene& scene = tour.scene();
    // One task at a time from the return on: the replies must not land before the shot.
    tour.untilEachTask("the pages with their cards waiting for the weather", [&] {
        const WeatherScreen* screen = screenOf(scene);
        if (!screen || screen->allWeatherDataLoaded.get() != 0 || !showsPages(*screen)) return false;
        scene.graph().update();
        return cardsShow(scene, false);
    });
    tour.shoot();
}

const Node* shownPageScroll(Tour& tour) {
    Scene& scene = tour.scene();
    return tour.node("the page's scroll view", [&]() -> const Node* {
        const WeatherScreen* screen = screenOf(scene);
        const Node* pager = scene.find("PageStrip");
        if (!screen || !pager) return nullptr;
        const auto pagerFrame = pager->visualFrame();
        // The page whose scroll view is in the pager's frame.
        return scene.findWhere([&](const Node& node) {
            if (node.element().typeName() != "ScrollView") return false;
            const auto frame = node.visualFrame();
            return frame.minX() >= pagerFrame.minX() - 1 && frame.maxX() <= pagerFrame.maxX() + 1;
        });
    });
}

void tourWeatherTab(Tour& tour) {
    Scene& scene = tour.scene();
    WeatherScreen& screen = weatherLoaded(tour);
    tour.towards("weather");
    tour.identifier("whats_new_primary_action");
    tour.animations();
    tour.shoot();
    tour.towards("weather-after-whats-new");
    tour.tapIdentifier("whats_new_primary_action");
    tour.until("the what's-new sheet gone",
               [&] { return !scene.findIdentifier("whats_new_primary_action"); });
    weatherLoaded(tour);
    tour.shoot();
    const std::size_t pages = screen.userComponentsVM->userComponentsLocalDB->size();
    for (std::size_t page = 1; page < pages; ++page) {
        tour.towards("weather-" + std::to_string(page + 1));
        tour.swipePage(true);
        tour.until("the page after the swipe", [&] { return screen.shownPage() == std::int64_t(page); });
        weatherLoaded(tour);
        tour.shoot();
    }
    for (std::size_t page = pages; page > 1; --page) {
        tour.swipePage(false);
        tour.until("the page before", [&] { return screen.shownPage() == std::int64_t(page - 2); });
    }
    tour.animations();
    tour.towards("weather-menu");
    tour.tapIdentifier("weather_place_menu");
    tour.identifier(platform::view::presentation::kDialogIdentifier);
    tour.animations();
    tour.shoot();
    // Its cancel button closes it: a long menu of many places leaves no room around it to tap.
    tour.tapText(platform::view::platformText("Cancel"));
    tour.goneIdentifier(platform::view::presentation::kDialogIdentifier);
    tour.animations();
}
