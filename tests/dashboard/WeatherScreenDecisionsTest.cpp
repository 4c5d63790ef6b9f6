// The faults of the described behaviour that the weather tab mends, one test each.
#include <gtest/gtest.h>

#include "support/LayoutReplies.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;
using platform::core::Clock;

namespace {

UserComponentsComponentsLocalDB cardOfKind(std::int64_t kind, std::int64_t id_location = 0) {
    return {100 + kind, id_location, id_location == 0 ? 1 : 0, kind, 0, 1};
}

}  // namespace

// A return to the foreground or a location grant that puts the tab on screen back to loading also
// starts the load; off screen they only reset it.
TEST_F(WeatherScreenTest, AResetWhileTheTabIsShownStartsTheLoad) {
    store->lastWeatherUpdatedDate = "2020-01-01 00:00";
    screen->userComponentsLoaded = 1;
    auto layouts = requestCount(devserver(), kLayoutPath);
    screen->onEnterForeground();
    drainAfterRequests(*queue, devserver(), kLayoutPath, layouts);
    EXPECT_EQ(requestCount(devserver(), kLayoutPath), layouts);
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);

    screen->checkMotionPermission();
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->userComponentsLoaded.get() == 1; }));
    layouts = requestCount(devserver(), kLayoutPath);
    store->lastWeatherUpdatedDate = "2020-01-01 00:00";
    screen->onEnterForeground();
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->userComponentsLoaded.get() == 1; }));
    EXPECT_EQ(requestCount(devserver(), kLayoutPath), layouts + 1);

    // Location access granted while the permission screen is up.
    screen->authorizationPublished(2);
    screen->onAuthorizationChange(2);
    EXPECT_EQ(screen->userComponentsLoaded.get(), -5);
    position.authorizationStatus = 4;
    screen->authorizationPublished(4);
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->userComponentsLoaded.get() == 1; }));
    EXPECT_EQ(requestCount(devserver(), kLayoutPath), layouts + 2);
}

// A card shows itself loaded only with the whole run's values: not while the air quality is still
// on its way, and the chain goes on past a failed sun-and-moon step with those cards not loaded
// and no made-up event times.
TEST_F(WeatherScreenTest, CardsAreLoadedOnlyWithTheirRunsValues) {
    testing_support::DevserverFault astro;
    astro.path = kAstroPath;
    astro.body = "html";
    astro.count = 1;
    devserver().setFault(astro);
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(screen->allWeatherDataLoaded.get(), 1);
    ASSERT_EQ(screen->placeWeather->size(), 1u);
    EXPECT_FALSE(screen->placeWeather->front().events);

    auto sun = screen->cardRecord(cardOfKind(12), 0, 1);
    EXPECT_FALSE(sun.isWeatherLoaded);
    EXPECT_EQ(sun.sunrise, "");
    EXPECT_EQ(sun.moon_rise, "");
    for (std::int64_t kind : {13, 23, 26})
        EXPECT_FALSE(screen->cardRecord(cardOfKind(kind), 0, 1).isWeatherLoaded);
    auto temperature = screen->cardRecord(cardOfKind(1), 0, 1);
    EXPECT_TRUE(temperature.isWeatherLoaded);
    EXPECT_EQ(temperature.temperature, screen->weatherVM->current_temperature_arr()[0]);
    EXPECT_EQ(screen->cardRecord(cardOfKind(8), 0, 1).sunrise, "");

    // The next run has its events again; while its air quality is on its way nothing is loaded.
    ASSERT_TRUE(loadAll());
    EXPECT_TRUE(screen->cardRecord(cardOfKind(12), 0, 1).isWeatherLoaded);
    EXPECT_NE(screen->cardRecord(cardOfKind(12), 0, 1).sunrise, "");
    screen->allWeatherDataLoaded = 0;
    EXPECT_TRUE(screen->isWeatherLoaded.get());
    EXPECT_FALSE(screen->cardRecord(cardOfKind(1), 0, 1).isWeatherLoaded);
}

// A run superseded by a newer one or by a reset changes nothing when its replies come.
TEST_F(WeatherScreenTest, RepliesOfASupersededRunAreIgnored) {
    testing_support::LayoutRow elsewhere;
    elsewhere.id = 5, elsewhere.id_location = 31, elsewhere.id_component = 1, elsewhere.id_components = 1;
    elsewhere.location_location_order = 1;
    testing_support::DevserverFault other;
    other.path = kLayoutPath;
    other.body = testing_support::layoutBody(1, {57}, {elsewhere});
    other.count = 1;
    devserver().setFault(other);
    const auto from = logSize();
    const auto layouts = requestCount(devserver(), kLayoutPath);
    screen->reloadComponents();
    screen->resetLoadState();
    ASSERT_TRUE(drainAfterRequests(*queue, devserver(), kLayoutPath, layouts + 1));
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
    EXPECT_EQ(screen->totalLocation.get(), 1);
    EXPECT_TRUE(screen->location->empty());
    EXPECT_EQ(countSince(from, kForecastPath), 0u);

    // Two runs started one after the other: only the second goes on past its layout.
    screen->reloadComponents();
    screen->reloadComponents();
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->allWeatherDataLoaded.get() != 0; }));
    testing_support::drainFor(*queue, std::chrono::milliseconds(300));
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"45.4642,9.19"});
    EXPECT_EQ(countSince(from, kBulkPath), 1u);

    // A forecast on its way when the screen is reset lands nowhere.
    screen = makeScreen();
    screen->reloadComponents();
    ASSERT_TRUE(drainUntil(*queue, [&] { return countSince(from, kForecastPath) == 2; }));
    screen->resetLoadState();
    testing_support::drainFor(*queue, std::chrono::milliseconds(400));
    EXPECT_FALSE(screen->isWeatherLoaded.get());
    EXPECT_TRUE(screen->placeWeather->empty());
}

// A device position not known yet: the last stored coordinates, or, with none, no request for that
// page, whose cards stay not loaded while the other pages load.
TEST_F(WeatherScreenTest, AnUnknownDevicePositionUsesTheStoredOneOrIsLeftOut) {
    addTwoPlaces();
    position.currentLat = position.currentLon = "";
    auto from = logSize();
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"41.903,12.496;48.857,2.352"});
    ASSERT_EQ(screen->placeWeather->size(), 3u);
    EXPECT_FALSE(screen->placeWeather.get()[0].current);
    EXPECT_EQ(screen->placeWeather.get()[1].position->lat, "41.903");
    EXPECT_EQ(screen->placeWeather.get()[2].position->lat, "48.857");
    EXPECT_FALSE(screen->cardRecord(cardOfKind(1), 0, 1).isWeatherLoaded);
    EXPECT_EQ(screen->cardRecord(cardOfKind(1), 0, 1).localtime, "2000-01-01 00:00");
    EXPECT_EQ(screen->cardRecord(cardOfKind(1), 0, 1).weatherapi_current_bulk_aqi_us_epa_index_arr, "-1");
    EXPECT_TRUE(screen->cardRecord(cardOfKind(1, 7), 1, 1).isWeatherLoaded);
    EXPECT_EQ(screen->cardRecord(cardOfKind(1, 7), 1, 1).lat, "41.903");
    EXPECT_EQ(StoredPlaceKeys::read().latitudes[0], "");

    Store stored;
    stored.currentLat = "45.46";
    stored.currentLon = "9.19";
    from = logSize();
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"45.46,9.19;41.903,12.496;48.857,2.352"});
    EXPECT_EQ(StoredPlaceKeys::read().latitudes[0], "45.46");
    EXPECT_TRUE(screen->cardRecord(cardOfKind(1), 0, 1).isWeatherLoaded);
}

// A first start knows no position yet: once the source publishes one while the tab is on screen,
// the tab loads again and the device page gets its weather; a later position changes nothing.
TEST_F(WeatherScreenTest, ThePositionComingAfterTheLoadLoadsTheDevicePage) {
    addTwoPlaces();
    position.currentLat = position.currentLon = "";
    screen->checkMotionPermission();  // on screen
    ASSERT_TRUE(loadAll());
    EXPECT_FALSE(screen->cardRecord(cardOfKind(1), 0, 1).isWeatherLoaded);

    screen->devicePositionPublished("");  // still none: nothing to do
    queue->runUntilIdle();
    position.currentLat = "45.46";
    position.currentLon = "9.19";
    auto from = logSize();
    screen->devicePositionPublished("45.46");
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->cardRecord(cardOfKind(1), 0, 1).isWeatherLoaded; }));
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"45.46,9.19;41.903,12.496;48.857,2.352"});

    from = logSize();
    screen->devicePositionPublished("45.47");
    queue->runUntilIdle();
    EXPECT_TRUE(forecastQueries(from).empty());
}

// One polling timer per screen, whatever the number of appearances; it stops once motion access
// is authorised, and with the screen.
TEST_F(WeatherScreenTest, TheMotionPermissionIsPolledByOneTimerPerScreen) {
    position.authorizationStatus = 2;
    int motion = 0;
    screen->motionAuthorization = [&] { return motion; };
    const auto idle = queue->pendingCount();
    screen->checkMotionPermission();
    screen->checkMotionPermission();
    queue->runUntilIdle();
    EXPECT_TRUE(screen->hasMotionTimer());
    EXPECT_EQ(queue->pendingCount(), idle + 1 + 2);  // the timer and the two twilight checks
    queue->advance(3);
    EXPECT_TRUE(screen->hasMotionTimer());
    motion = 3;
    queue->advance(1);
    EXPECT_FALSE(screen->hasMotionTimer());
    EXPECT_EQ(queue->pendingCount(), idle);

    motion = 1;
    screen->checkMotionPermission();
    EXPECT_TRUE(screen->hasMotionTimer());
    screen.reset();
    queue->advance(1.5);
    EXPECT_EQ(queue->pendingCount(), idle);
}

// A page asked for beyond the pages shows the nearest one.
TEST_F(WeatherScreenTest, APageBeyondThePagesShowsTheLastOne) {
    screen->userComponentsVM->userComponentsLocalDB = {UserComponentsLocalDB(0, "", "", {}),
                                                       UserComponentsLocalDB(12, "", "", {})};
    for (auto [selected, shown] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {1, 1}, {5, 1}, {-3, 0}}) {
        screen->selected_location = selected;
        EXPECT_EQ(screen->shownPage(), shown);
    }
    screen->userComponentsVM->userComponentsLocalDB = {};
    EXPECT_EQ(screen->shownPage(), 0);
}
