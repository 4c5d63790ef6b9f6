#include "app/tour/ForecastCardsTour.h"

#include <optional>

#include "app/tour/TourStopped.h"
#include "app/tour/WeatherTabTour.h"
#include "components/CardKind.h"
#include "dashboard/WeatherView.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/observations/CurrentObservationsComplexDetailView.h"
#include "instruments/observations/CurrentObservationsSimpleView.h"

using platform::view::testing::Scene;

namespace {

// The current-observations and forecast cards.
bool isForecastCard(std::int64_t kind) {
    switch (kind) {
        case CardKind::simpleObservations:
        case CardKind::complexObservations:
        case CardKind::hourlyForecast:
        case CardKind::dailyForecast:
            return true;
        default:
            return false;
    }
}

// The first page that shows a current-observations or a forecast card.
std::optional<std::size_t> pageWithForecastCards(const WeatherScreen& screen) {
    const auto& pages = screen.userComponentsVM->userComponentsLocalDB.get();
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (const auto& group : pages[page].component)
            for (const auto& row : group.components)
                if (isForecastCard(row.id_components)) return page;
    return std::nullopt;
}

// Taps the card of type Card in the tall window, once the tab has its weather, and shoots the
// page it opens in the usual window as the screen `towards` named.
template <typename Card, typename Page>
void shootPageOf(Tour& tour, platform::view::Size usual, platform::view::Size tall) {
    Scene& scene = tour.scene();
    scene.setSize(tall);
    weatherLoaded(tour);
    tour.tapComponent<Card>();
    tour.component<Page>();
    scene.setSize(usual);
    tour.animations();
    tour.shoot();
}

}  // namespace

void tourForecastCards(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("weather-forecast-cards");
    WeatherScreen& screen = weatherLoaded(tour);
    const auto page = pageWithForecastCards(screen);
    if (!page) throw TourStopped(tour.heading(), "no page holds an observation or forecast card");
    for (std::size_t swipe = 0; swipe < *page; ++swipe) tour.swipePage(true);
    tour.until("the page of the cards", [&] { return screen.shownPage() == std::int64_t(*page); });
    // A window tall enough for the whole page, then the usual one again.
    const platform::view::Size usual = scene.root().frame().size;
    const platform::view::Size tall{usual.width, 2000};
    scene.setSize(tall);
    weatherLoaded(tour);
    tour.shoot();

    tour.towards("observations-detail");
    shootPageOf<CurrentObservationsSimpleView, CurrentObservationsComplexDetailView>(tour, usual, tall);
    // Back on the tab it loads again: its cards wait for the weather a moment.
    tour.towards("weather-cards-loading");
    scene.setSize(tall);
    tour.backWithoutRunning();
    shootWhileLoading(tour);

    tour.towards("forecast-ten-day");
    shootPageOf<ForecastDailyView, ForecastDailyDetailView>(tour, usual, tall);
    tour.back();
    tour.gone<ForecastDailyDetailView>();
    scene.setSize(usual);
    weatherLoaded(tour);
    for (std::size_t swipe = 0; swipe < *page; ++swipe) tour.swipePage(false);
    tour.until("the first page", [&] { return screen.shownPage() == 0; });
    weatherLoaded(tour);
}
