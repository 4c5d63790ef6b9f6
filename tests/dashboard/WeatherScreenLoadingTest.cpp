#include <gtest/gtest.h>

#include "support/LayoutReplies.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;

namespace {

testing_support::DevserverFault nextLayoutReply(int status, std::string body, bool drop = false) {
    testing_support::DevserverFault fault;
    fault.path = kLayoutPath;
    fault.status = status;
    fault.body = std::move(body);
    fault.dropConnection = drop;
    fault.count = 1;
    return fault;
}

}  // namespace

// Each outcome of the layout fetch against the screen's status, counts, rows, shared store and
// the weather requests that follow.
TEST_F(WeatherScreenTest, LayoutOutcomesSetTheStatusTheCountsTheStoreAndTheRequests) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool laterLogin;
        std::int64_t status;
        std::int64_t totalLocation;
        std::size_t pages;
        std::vector<std::string> sharedIds;  // {"-"}: left as it was
        std::size_t forecasts;
        bool alert;
    };
    const std::string empty =
        "{\"response\":2,\"force_upgrade_id\":[1],\"force_upgrade_version\":[\"1.7\"],"
        "\"force_upgrade_build\":[57]}";
    std::vector<Case> cases = {
        {"layout", [] {}, false, 1, 1, 1, {"0"}, 1, false},
        {"layout, no account", [] {}, true, -7, 1, 1, {"0"}, 1, false},
        {"no layout",
         [&] { devserver().setFault(nextLayoutReply(0, empty)); },
         false,
         1,
         0,
         0,
         {"0"},
         0,
         false},
        {"no layout, no account",
         [&] { devserver().setFault(nextLayoutReply(0, empty)); },
         true,
         -7,
         0,
         0,
         {"0"},
         0,
         false},
        {"refused",
         [&] { devserver().setFault(nextLayoutReply(0, "{\"response\":0}")); },
         false,
         -1,
         1,
         0,
         {"-"},
         0,
         false},
        {"old build", [&] { devserver().setForceUpgrade("9.9", 999); }, false, -2, 1, 0, {"-"}, 0, true},
        {"no connection",
         [&] { devserver().setFault(nextLayoutReply(0, "", true)); },
         false,
         -3,
         1,
         0,
         {"-"},
         0,
         false},
        {"server failing",
         [&] { devserver().setFault(nextLayoutReply(503, "{\"response\":-4}")); },
         false,
         -4,
         1,
         0,
         {"-"},
         0,
         false},
        {"maintenance",
         [&] { devserver().setFault(nextLayoutReply(0, "{\"response\":-4}")); },
         false,
         -4,
         1,
         0,
         {"-"},
         0,
         false},
        {"undecodable",
         [&] { devserver().setFault(nextLayoutReply(0, "malformed")); },
         false,
         -1,
         1,
         0,
         {"-"},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(devserver().clearFaults());
        ASSERT_TRUE(devserver().setForceUpgrade("1.7", 57));
        platform::core::UserDefaults::suite("group.com.quillmoss.Stratovane")
            .set("location_id", std::vector<std::string>{"-"});
        store->laterLogin = c.laterLogin;
        screen = makeScreen();
        screen->showingAlert = false;
        c.arrange();
        const auto from = logSize();
        const auto layouts = requestCount(devserver(), kLayoutPath);
        screen->reloadComponents();
        ASSERT_TRUE(drainAfterRequests(*queue, devserver(), kLayoutPath, layouts + 1));
        if (c.forecasts) drainUntil(*queue, [&] { return countSince(from, kForecastPath) > 0; });
        EXPECT_EQ(screen->userComponentsLoaded.get(), c.status);
        EXPECT_EQ(screen->totalLocation.get(), c.totalLocation);
        EXPECT_EQ(screen->userComponentsVM->userComponentsLocalDB->size(), c.pages);
        EXPECT_EQ(StoredPlaceKeys::read().ids, c.sharedIds);
        EXPECT_EQ(countSince(from, kForecastPath), c.forecasts);
        EXPECT_EQ(screen->showingAlert.get(), c.alert);
    }
}

TEST_F(WeatherScreenTest, ALayoutReplyStillOnItsWayChangesNothing) {
    auto slow = nextLayoutReply(0, "");
    slow.delayMs = 600;
    devserver().setFault(slow);
    screen->reloadComponents();
    testing_support::drainFor(*queue, std::chrono::milliseconds(200));
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
    EXPECT_EQ(screen->totalLocation.get(), 1);
    EXPECT_TRUE(screen->userComponentsVM->userComponentsLocalDB->empty());
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->userComponentsLoaded.get() == 1; }));
}

TEST_F(WeatherScreenTest, AnotherLayoutStatusChangesNothing) {
    screen->componentsLoaded(7, {{1, 3, "Here"}}, {{2, 40, "There"}});
    screen->componentsLoaded(std::nullopt, {}, {});
    EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
    EXPECT_EQ(screen->totalLocation.get(), 1);
    EXPECT_TRUE(screen->localLocation->empty());
    EXPECT_TRUE(screen->location->empty());
}

// The device position and two saved places: one request of each kind for all pages, in the
// chain's order, page 0 at the device's position and the others at their rows' coordinates;
// every list ends with one element per page.
TEST_F(WeatherScreenTest, OneRunRequestsEveryPageAtOnceInTheChainsOrder) {
    addTwoPlaces();
    const auto from = logSize();
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(screen->allWeatherDataLoaded.get(), 1);
    EXPECT_EQ(screen->userComponentsLoaded.get(), 1);
    EXPECT_EQ(screen->totalLocation.get(), 3);
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"45.4642,9.19;41.903,12.496;48.857,2.352"});

    const std::string log = devserver().requestLog().substr(from);
    const auto layout = log.find(kLayoutPath), forecast = log.find(kForecastPath),
               astro = log.find(kAstroPath), bulk = log.find(kBulkPath);
    ASSERT_NE(bulk, std::string::npos);
    EXPECT_LT(layout, forecast);
    EXPECT_LT(forecast, astro);
    EXPECT_LT(astro, bulk);

    // One record per page, each from its own place's element of the replies.
    const WeatherViewModel& model = *screen->weatherVM;
    const auto& pages = screen->placeWeather.get();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        const PlaceWeather& place = pages[page];
        ASSERT_TRUE(place.current && place.days && place.position && place.events && place.airQuality);
        EXPECT_EQ(place.current->temperature, model.current_temperature_arr()[page]);
        EXPECT_EQ(place.current->wind_dir, model.current_wind_dir_arr()[page]);
        EXPECT_EQ(place.position->localtime, model.location_localtime_arr()[page]);
        EXPECT_EQ(place.events->dawn, model.astro_dawn_arr()[page]);
        EXPECT_EQ(place.events->golden_hour_end, model.astro_goldenHourEnd_arr()[page]);
        EXPECT_EQ(place.airQuality->us_epa_index, model.air_quality_us_epa_index_arr()[page]);
        EXPECT_EQ(place.days->size(), 10u);
    }
    EXPECT_EQ(pages[0].position->lat, "45.464");
    EXPECT_EQ(pages[1].position->lat, "41.903");
    EXPECT_EQ(pages[2].position->lat, "48.857");
    EXPECT_TRUE(screen->isWeatherLoaded.get());
    EXPECT_EQ(screen->weatherVM->air_quality_us_epa_index_arr().size(), 3u);
}

TEST_F(WeatherScreenTest, ThreePlacesCostTheRequestsOfOne) {
    auto from = logSize();
    ASSERT_TRUE(loadAll());
    const std::string one = devserver().requestLog().substr(from);
    addTwoPlaces();
    screen = makeScreen();
    from = logSize();
    ASSERT_TRUE(loadAll());
    const std::string three = devserver().requestLog().substr(from);
    EXPECT_EQ(screen->totalLocation.get(), 3);
    auto lines = [](const std::string& log) { return std::count(log.begin(), log.end(), '\n'); };
    EXPECT_EQ(lines(three), lines(one));
    EXPECT_EQ(lines(one), 4);  // layout, forecast, sun and moon, air quality
}

TEST_F(WeatherScreenTest, WithoutADevicePositionPageZeroIsTheFirstSavedPlace) {
    testing_support::LayoutRow rome;
    rome.id = 5, rome.id_location = 31, rome.id_component = 1, rome.id_components = 1;
    rome.location_location_order = 1;
    devserver().setFault(nextLayoutReply(0, testing_support::layoutBody(1, {57}, {rome})));
    const auto from = logSize();
    screen->reloadComponents();
    ASSERT_TRUE(drainUntil(*queue, [&] { return !forecastQueries(from).empty(); }));
    EXPECT_TRUE(screen->localLocation->empty());
    EXPECT_EQ(screen->totalLocation.get(), 1);
    EXPECT_EQ(forecastQueries(from), std::vector<std::string>{"431,131"});
}

TEST_F(WeatherScreenTest, AirQualityThatFailsLeavesTheOtherValuesLoaded) {
    testing_support::DevserverFault fault;
    fault.path = "/v1/current.json";
    fault.status = 500;
    fault.body = "html";
    fault.count = 1;
    devserver().setFault(fault);
    ASSERT_TRUE(loadAll());
    EXPECT_EQ(screen->allWeatherDataLoaded.get(), 2);
    EXPECT_TRUE(screen->isWeatherLoaded.get());
    ASSERT_EQ(screen->placeWeather->size(), 1u);
    EXPECT_TRUE(screen->placeWeather->front().events);
    EXPECT_FALSE(screen->placeWeather->front().airQuality);
    screen->airQualityLoaded(true);
    EXPECT_EQ(screen->allWeatherDataLoaded.get(), 1);
}

namespace {

// The pages of a layout: one per place id, in page order (0 for the device position's page and
// for a place without an id).
std::vector<UserComponentsLocalDB> pagesOf(const std::vector<std::int64_t>& places) {
    std::vector<UserComponentsLocalDB> pages;
    for (std::int64_t id : places)
        pages.emplace_back(id, "", "", std::vector<UserComponentsComponentLocalDB>{});
    return pages;
}

}  // namespace

// `UserSettings.selectLocationId` against the pages shown, with and without a device-position page.
TEST_F(WeatherScreenTest, APlaceChosenElsewhereTurnsThePagerToIt) {
    struct Case {
        bool devicePage;
        std::int64_t id;
        std::int64_t page;        // selected_location afterwards (it starts at 5)
        std::int64_t signal;      // selectLocationId afterwards
        std::int64_t remembered;  // select_location afterwards (it starts at 0)
    };
    for (const Case& c : std::vector<Case>{{true, -1, 0, 0, 0},
                                           {true, 0, 5, 0, 0},
                                           {true, -2, 5, -2, 0},
                                           {true, 3, 0, 0, 3},
                                           {true, 40, 3, 0, 40},
                                           {true, 12, 1, 0, 12},
                                           {true, 99, 5, 0, 99},
                                           {false, 40, 2, 0, 40},
                                           {false, 12, 0, 0, 12},
                                           {false, 3, 5, 0, 3}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.devicePage ? " with a device page" : ""));
        screen = makeScreen();
        if (c.devicePage) screen->localLocation = {{1, 3, "Milan"}};
        screen->location = {{2, 12, "Rome"}, {3, std::nullopt, "Nowhere"}, {4, 40, "Paris"}};
        screen->userComponentsVM->userComponentsLocalDB =
            c.devicePage ? pagesOf({0, 12, 0, 40}) : pagesOf({12, 0, 40});
        screen->userComponentsLoaded = ScreenStatus::pages;
        screen->selected_location = 5;
        settings->selectLocationId = c.id;
        screen->applyPendingPlaceSelection();
        EXPECT_EQ(screen->selected_location.get(), c.page);
        EXPECT_EQ(settings->selectLocationId.get(), c.signal);
        EXPECT_EQ(screen->select_location.get(), c.remembered);
    }
}

// A place is chosen by its id, never by where it sat in an earlier list: while the tab loads, or
// when the pages of another layout come after the choice, the pager turns to the page that holds
// the place in the pages shown; once the user turns the pager, the choice no longer holds.
TEST_F(WeatherScreenTest, AChosenPlaceIsFoundInThePagesShownWhateverCameBefore) {
    const std::vector<std::int64_t> before{0, 12, 20, 40}, reordered{0, 20, 40, 12};
    struct Case {
        const char* name;
        bool loading;                          // the choice is made while the tab loads
        std::vector<std::int64_t> pagesAfter;  // the pages of the next load
        std::int64_t chosen;
        std::int64_t pageBefore;  // selected_location right after the choice (it starts at 1)
        std::int64_t pageAfter;   // and once the next load's pages are shown
    };
    for (const Case& c : std::vector<Case>{
             {"moved, chosen while loading", true, reordered, 12, 1, 3},
             {"moved, chosen on the earlier pages", false, reordered, 20, 2, 1},
             {"deleted before it", true, {0, 40, 12}, 12, 1, 2},
             {"added, chosen before its page came", false, {0, 12, 20, 40, 77}, 77, 1, 4},
             {"deleted itself", true, {0, 20, 40}, 12, 1, 1},
             {"the device position, chosen while loading", true, reordered, 3, 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        screen = makeScreen();
        screen->localLocation = {{1, 3, "Milan"}};
        screen->userComponentsVM->userComponentsLocalDB = pagesOf(before);
        screen->selected_location = 1;
        screen->userComponentsLoaded = c.loading ? ScreenStatus::loading : ScreenStatus::pages;
        settings->selectLocationId = c.chosen;
        screen->applyPendingPlaceSelection();
        EXPECT_EQ(screen->selected_location.get(), c.pageBefore);
        // The next load's pages, as it reads them.
        screen->userComponentsVM->userComponentsLocalDB = pagesOf(c.pagesAfter);
        screen->componentsRead(screen->userComponentsVM->userComponentsLocalDB.get());
        EXPECT_EQ(screen->selected_location.get(), c.pageAfter);
    }
    // Turned by the user, the pager stays where it was turned when new pages come.
    screen = makeScreen();
    screen->localLocation = {{1, 3, "Milan"}};
    screen->userComponentsVM->userComponentsLocalDB = pagesOf(before);
    screen->userComponentsLoaded = ScreenStatus::pages;
    screen->choosePlace(20);
    EXPECT_EQ(screen->selected_location.get(), 2);
    screen->pageTurned(1);
    screen->userComponentsVM->userComponentsLocalDB = pagesOf(reordered);
    screen->componentsRead(screen->userComponentsVM->userComponentsLocalDB.get());
    EXPECT_EQ(screen->selected_location.get(), 1);
}
