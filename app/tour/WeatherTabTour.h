#pragma once

#include <string>

#include "app/tour/Tour.h"
#include "app/tour/TourStopped.h"
#include "dashboard/WeatherScreen.h"

// The weather tab's part of the first screens: the tab with the what's-new sheet over it once its
// weather has come ("weather"), the tab after the sheet ("weather-after-whats-new"), each further
// place's page after a swipe ("weather-2", "weather-3", ...), then the place menu open
// ("weather-menu"); it leaves the tab on its first page with the menu closed.
void tourWeatherTab(Tour& tour);

// The weather tab on show, once its pages have their weather and the cards on show say so: the
// tab loads again each time it comes back on screen.
WeatherScreen& weatherLoaded(Tour& tour);

// The weather tab while it loads again on coming back on screen: right after a tap that has run
// nothing yet (`Tour::backWithoutRunning`), waits one task of the app at a time until the tab's
// pages are up with their cards still waiting for the weather, and shoots the screen then.
void shootWhileLoading(Tour& tour);

// The scroll view of the weather tab's page on show.
const platform::view::Node* shownPageScroll(Tour& tour);

// The card of type Card on the weather tab's page on show, scrolled on screen: the page is
// scrolled from its top until the card is built and shown.
template <typename Card>
void seekCard(Tour& tour) {
    platform::view::testing::Scene& scene = tour.scene();
    const platform::view::Node* scroll = shownPageScroll(tour);
    scene.setScrollOffset(scroll, {0, 0});
    while (!scene.find<Card>()) {
        scroll = shownPageScroll(tour);
        const auto before = scene.scrollOffset(scroll);
        scene.setScrollOffset(scroll, {before.x, before.y + scroll->frame().height() * 0.8});
        if (scene.scrollOffset(scroll).y <= before.y)
            throw TourStopped(tour.heading(), "the weather tab's page holds no " + Tour::typeName<Card>());
    }
    tour.reveal(scene.find<Card>());
}
