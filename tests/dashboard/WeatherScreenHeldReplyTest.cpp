#include <gtest/gtest.h>

#include "platform/observe/AnyCancellable.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;

namespace {

// An air-quality reply for three places whose indexes no place of the devserver reaches.
const char* const kWorstAirForThree =
    "{\"bulk\":["
    "{\"query\":{\"custom_id\":\"1\",\"q\":\"a\",\"location\":{},\"current\":{\"air_quality\":{\"co\":1,"
    "\"no2\":1,\"o3\":1,"
    "\"so2\":1,\"pm2_5\":400,\"pm10\":500,\"us-epa-index\":6,\"gb-defra-index\":10}}}},"
    "{\"query\":{\"custom_id\":\"2\",\"q\":\"b\",\"location\":{},\"current\":{\"air_quality\":{\"co\":1,"
    "\"no2\":1,\"o3\":1,"
    "\"so2\":1,\"pm2_5\":400,\"pm10\":500,\"us-epa-index\":6,\"gb-defra-index\":10}}}},"
    "{\"query\":{\"custom_id\":\"3\",\"q\":\"c\",\"location\":{},\"current\":{\"air_quality\":{\"co\":1,"
    "\"no2\":1,\"o3\":1,"
    "\"so2\":1,\"pm2_5\":400,\"pm10\":500,\"us-epa-index\":6,\"gb-defra-index\":10}}}}]}";

}  // namespace

// The device position and two saved places. A load waits for one of its replies, held by the
// devserver until the test lets it go; meanwhile the device moves and a second load runs to its end. When the
// first load's reply then reaches the weather model, no page's cards change: each step of the chain takes
// only the replies of the load under way.
TEST_F(WeatherScreenTest, AHeldReplyOfASupersededLoadChangesNoPage) {
    struct Step {
        const char* name;
        const char* faultPath;
        std::string body;  // empty: the devserver's own reply
        // Whether the first load has sent this step's request: the step before it is done.
        std::function<bool(const WeatherScreen&)> requested;
        // Counts in `replies` each reply of this kind the weather model takes, while kept.
        std::function<platform::observe::AnyCancellable(WeatherViewModel&, std::shared_ptr<int> replies)>
            watch;
    };
    auto counting = [](auto field) {
        return [field](WeatherViewModel& model, std::shared_ptr<int> replies) {
            return (model.*field).sink([replies](const auto&) { ++*replies; });
        };
    };
    const std::vector<Step> steps = {
        {"forecast", "/forecast", "",
         [](const WeatherScreen& s) { return s.userComponentsLoaded.get() == 1; },
         counting(&WeatherViewModel::location_arr)},
        {"sun and moon", kAstroPath, "",
         [](const WeatherScreen& s) { return !s.placeWeather->empty() && s.placeWeather->front().current; },
         counting(&WeatherViewModel::astro_arr)},
        {"air quality", "/v1/current.json", kWorstAirForThree,
         [](const WeatherScreen& s) { return !s.placeWeather->empty() && s.placeWeather->front().events; },
         counting(&WeatherViewModel::weatherapi_current_bulk_current)},
    };
    addTwoPlaces();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(devserver().clearFaults());
        screen = makeScreen();
        position = {4, "45.4642", "9.19", "Milan"};
        testing_support::DevserverFault held;
        held.path = step.faultPath;
        held.hold = true;
        held.body = step.body;
        held.count = 1;
        ASSERT_TRUE(devserver().setFault(held));

        // The first load, up to its held request. The second one sends its own only after a whole
        // exchange for its layout, so the first request is the one held.
        screen->resetLoadState();
        screen->reloadComponents();
        ASSERT_TRUE(drainUntil(*queue, [&] { return step.requested(*screen); }));

        // The device moves to Turin; the second load runs to its end before the held reply comes.
        position = {4, "45.070", "7.687", "Turin"};
        auto replies = std::make_shared<int>(0);
        const auto watching = step.watch(*screen->weatherVM, replies);
        const int before = *replies;
        ASSERT_TRUE(loadAll());
        ASSERT_EQ(*replies, before + 1) << "the held reply came before the second load ended";
        const std::vector<PlaceWeather> second = screen->placeWeather.get();
        std::vector<ComponentsView> cards;
        const auto& pages = screen->userComponentsVM->userComponentsLocalDB.get();
        auto cardsNow = [&] {
            std::vector<ComponentsView> now;
            for (std::size_t page = 0; page < pages.size(); ++page)
                for (const auto& group : pages[page].component)
                    for (const auto& row : group.components)
                        now.push_back(screen->cardRecord(row, page, screen->pageStatus()));
            return now;
        };
        cards = cardsNow();
        ASSERT_EQ(second.size(), 3u);
        EXPECT_EQ(second[0].position->lat, "45.070");

        // The held reply reaches the model.
        ASSERT_TRUE(devserver().releaseHeld(step.faultPath));
        ASSERT_TRUE(drainUntil(*queue, [&] { return *replies == before + 2; }));
        queue->runUntilIdle();
        EXPECT_TRUE(screen->placeWeather.get() == second);
        EXPECT_TRUE(cardsNow() == cards);
        EXPECT_EQ(screen->allWeatherDataLoaded.get(), 1);
        // The model does hold the first load's reply, which differs from the second's.
        const WeatherViewModel& model = *screen->weatherVM;
        if (std::string(step.name) == "forecast") {
            EXPECT_EQ(model.location_lat_arr()[0], "45.464");
        }
        if (std::string(step.name) == "sun and moon") {
            EXPECT_NE(model.astro_sunrise_arr()[0], second[0].events->sunrise);
        }
        if (std::string(step.name) == "air quality") {
            EXPECT_EQ(model.air_quality_us_epa_index_arr()[1], "6");
            EXPECT_NE(second[1].airQuality->us_epa_index, "6");
        }
    }
}
