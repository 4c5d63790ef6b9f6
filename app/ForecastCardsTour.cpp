#include "app/ForecastCardsTour.h"

#include <optional>

#include "app/TourWaiting.h"
#include "dashboard/WeatherView.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/observations/CurrentObservationsComplexDetailView.h"
#include "instruments/observations/CurrentObservationsSimpleView.h"
#include "platform/core/Console.h"

using platform::view::testing::Scene;

namespace {

// The first page that shows a current-observations or a forecast card with its weather loaded.
std::optional<std::size_t> pageWithForecastCards(const WeatherScreen& screen) {
    const auto& pages = screen.userComponentsVM->userComponentsLocalDB.get();
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (const auto& group : pages[page].component)
            for (const auto& row : group.components)
                if (row.id_components >= 17 && row.id_components <= 20 &&
                    screen.cardRecord(row, page, screen.pageStatus()).isWeatherLoaded)
                    return page;
    return std::nullopt;
}

// Taps the loaded card of type Card in a window tall enough to show every card of the page, then
// photographs the page it opens as `name` in the usual window, and goes back.
template <typename Card, typename Page>
void shootPageOf(Scene& scene, const std::function<void(const std::string&)>& shoot, const std::string& name,
                 platform::view::Size usual, platform::view::Size tall) {
    scene.setSize(tall);
    scene.advance(0.5);
    // The card on the page on show, once it has its weather (coming back from a page may
    // load the tab again).
    auto loadedCard = [&scene] {
        return scene.findWhere([](const platform::view::Node& node) {
            return platform::view::showsComponent<Card>(node) &&
                   *platform::view::componentState<Card>(node)->isWeatherLoaded;
        });
    };
    waitFor(
        scene, [&] { return loadedCard() != nullptr; }, 30);
    const auto* card = loadedCard();
    if (!card) {
        platform::core::Console::print("first screens: no " + name + " card with its weather");
        return;
    }
    scene.tap(card);
    scene.setSize(usual);
    scene.advance(1.0);
    if (scene.find<Page>())
        shoot(name);
    else
        platform::core::Console::print("first screens: the " + name + " page did not open");
    scene.goBack();
    scene.advance(0.5);
}

}  // namespace

void tourForecastCards(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    const auto* tab = scene.find<WeatherView>();
    if (!tab) return;
    const WeatherScreen& screen = *scene.state<WeatherView>(tab).screen;
    // The weather may still be on its way behind the maps' tiles.
    waitFor(
        scene, [&] { return pageWithForecastCards(screen).has_value(); }, 30);
    const auto page = pageWithForecastCards(screen);
    if (!page) {
        platform::core::Console::print("first screens: no page with loaded observation or forecast cards");
        return;
    }
    for (std::size_t swipe = 0; swipe < *page; ++swipe) {
        scene.swipePage(true);
        scene.advance(0.5);
    }
    // A window tall enough for the whole page, then the usual one again.
    const platform::view::Size usual = scene.root().frame().size;
    const platform::view::Size tall{usual.width, 2000};
    scene.setSize(tall);
    scene.advance(1.0);
    shoot("weather-forecast-cards");
    shootPageOf<CurrentObservationsSimpleView, CurrentObservationsComplexDetailView>(
        scene, shoot, "observations-detail", usual, tall);
    shootPageOf<ForecastDailyView, ForecastDailyDetailView>(scene, shoot, "forecast-ten-day", usual, tall);
    scene.setSize(usual);
    scene.advance(0.5);
    for (std::size_t swipe = 0; swipe < *page; ++swipe) {
        scene.swipePage(false);
        scene.advance(0.5);
    }
}
