/*
 * Runs the forecast and current widget providers through whole timeline requests: a pinned clock,
 * a main queue stepped by hand, and a local server that answers over real HTTP. The fixture seeds
 * the settings and the saved places, and each test hands a provider a scripted location manager
 * and an intent that names a place by id. Time is then advanced so that the provider's wait ends
 * and the load starts, and a promise carries the finished timeline back to the test thread.
 * Placeholders, snapshots and the entry builder are called directly, with no queue step. The last
 * test checks the record type alone.
 */
#include <gtest/gtest.h>

#include <future>

#include "WidgetTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"
#include "widget/CurrentWeatherStruct.h"
#include "widget/CurrentWidgetProvider.h"
#include "widget/ForecastWeatherStruct.h"
#include "widget/ForecastWidgetProvider.h"

namespace {

using platform::core::Date;
using platform::widgetkit::Timeline;
using platform::widgetkit::TimelineProviderContext;
using platform::widgetkit::TimelineReloadPolicy;
using widget_testing::ScriptedLocationManager;

class ProvidersTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        widget_testing::useWidgetBundle();
        // Installed before a test builds its provider, so the provider's wait lands on this queue
        // and moves only when the test says so.
        queue = platform::core::ManualMainQueue::installNew();
        // Entry dates are compared exactly, so the clock must not run by itself.
        platform::core::Clock::pin(Date{1'800'000'000});
        platform::core::Settings::set("WEATHERSTACK_BASE_URL", devserver().baseUrl());
        platform::core::Settings::set("WEATHERSTACK_KEY", "devserver-weatherstack-key");
        // Id "12" has coordinates of its own. Id "7" stands for the device position, and its
        // stored "0","0" must never reach a request.
        widget_testing::writeStore({{"7", "Current position", "0", "0"}, {"12", "Roma", "41.9", "12.5"}},
                                   "7");
    }
    // The pin is set through a static call and would outlive the test, so it is taken off here.
    void TearDown() override { platform::core::Clock::unpin(); }

    // Runs the main queue until the worker's completion came (the load is real HTTP).
    template <typename T>
    T await(std::future<T>& future) {
        // Each pass waits up to 50 ms for the value and then runs whatever was queued meanwhile,
        // which gives about 30 seconds in all (600 x 50 ms). After that get() simply blocks.
        for (int i = 0;
             i < 600 && future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i)
            queue->runUntilIdle();
        return future.get();
    }

    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue;
};

// Only the id picks the place. The label "chosen" matches no expected name, so a record that says
// "Roma" did not take its name from the intent.
ConfigurationIntent configured(const std::string& id) {
    ConfigurationIntent intent;
    intent.setParameter(Type(id, "chosen"));
    return intent;
}

TEST_F(ProvidersTest, ATimelineIsOneEntryAfterTheWaitWithTheReloadHalfAnHourOn) {
    auto manager =
        std::make_shared<ScriptedLocationManager>(true, platform::sensors::Fix{45.4642, 9.19}, "Milano");
    ForecastWidgetProvider provider{manager};
    std::promise<Timeline<ForecastEntry>> promise;
    auto future = promise.get_future();
    int completions = 0;
    std::thread::id worker;
    // This callback runs on the loading thread. The counter and thread id are written before
    // set_value, so the test thread sees both once get() has returned.
    provider.getTimeline(configured("12"), TimelineProviderContext{}, [&](Timeline<ForecastEntry> timeline) {
        ++completions;
        worker = std::this_thread::get_id();
        promise.set_value(std::move(timeline));
    });
    // Runs what is already due without moving time: the provider has begun its wait but must not
    // have completed.
    queue->runUntilIdle();
    EXPECT_EQ(future.wait_for(std::chrono::milliseconds(50)),
              std::future_status::timeout);  // the wait holds it
    // One second ends the wait and also moves the pinned clock, so the entry is dated
    // 1'800'000'001 and not the time of the request.
    queue->advance(1);
    Timeline<ForecastEntry> timeline = await(future);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(worker != std::this_thread::get_id());
    ASSERT_EQ(timeline.entries.size(), 1u);
    const Date entryDate = timeline.entries[0].date;
    EXPECT_EQ(entryDate, Date{1'800'000'001});
    // The reload counts from the entry's date, not from the request: 1'800'000'001 + 1800 =
    // 1'800'001'801.
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(entryDate.addingTimeInterval(1800)));
    const ForecastWeatherViewStruct& record = timeline.entries[0].forecastWeatherViewStruct;
    // The scripted device is in Milan, so "Roma" together with is_current_location 0 shows that a
    // saved place ignores the device's fix.
    EXPECT_EQ(record.location_name, "Roma");
    EXPECT_EQ(record.is_network_error, 0);
    EXPECT_EQ(record.is_current_location, 0);
    EXPECT_EQ(record.is_location_authorized, 1);
    EXPECT_GE(record.forecast_today_max_temp, record.forecast_today_min_temp);
}

TEST_F(ProvidersTest, TheDevicePositionEntryShowsTheCityAtTheDevicesCoordinates) {
    auto manager =
        std::make_shared<ScriptedLocationManager>(true, platform::sensors::Fix{45.4642, 9.19}, "Milano");
    CurrentWidgetProvider provider{manager};
    std::promise<Timeline<CurrentEntry>> promise;
    auto future = promise.get_future();
    devserver().reset();
    provider.getTimeline(configured("7"), TimelineProviderContext{},
                         [&](Timeline<CurrentEntry> timeline) { promise.set_value(std::move(timeline)); });
    queue->advance(1);
    // at(0) throws on an empty timeline, so a missing entry fails the test instead of reading out
    // of bounds.
    const CurrentWeatherViewStruct record = await(future).entries.at(0).currentWeatherViewStruct;
    EXPECT_EQ(record.location_name, "Milano");
    EXPECT_EQ(record.is_current_location, 1);
    EXPECT_EQ(record.is_location_authorized, 1);
    EXPECT_EQ(record.is_network_error, 0);
    // The fix's numbers go into the query, not the zeros saved for place "7".
    EXPECT_NE(devserver().requestLog().find("query=45.4642,9.19"), std::string::npos);
}

TEST_F(ProvidersTest, PlaceholdersAndSnapshotsCarryTheSampleAndAskNothing) {
    // Nobody answers at this address, so an entry that tried to load would carry an error record
    // and differ from the sample.
    platform::core::Settings::set("WEATHERSTACK_BASE_URL", "http://127.0.0.1:9/");
    auto manager =
        std::make_shared<ScriptedLocationManager>(true, platform::sensors::Fix{45.0, 9.0}, "Milano");
    ForecastWidgetProvider forecast{manager};
    CurrentWidgetProvider current{manager};
    EXPECT_EQ(forecast.placeholder({}).forecastWeatherViewStruct, sampleWeather());
    EXPECT_EQ(current.placeholder({}).currentWeatherViewStruct, sampleCurrentWeather());
    // The preview flag must make no difference: both passes expect the same sample at the pinned
    // time.
    for (bool preview : {false, true}) {
        TimelineProviderContext context;
        context.isPreview = preview;
        std::optional<ForecastEntry> entry;
        forecast.getSnapshot(configured("12"), context, [&](ForecastEntry e) { entry = e; });
        ASSERT_TRUE(entry);  // before returning
        EXPECT_EQ(entry->forecastWeatherViewStruct, sampleWeather());
        EXPECT_EQ(entry->date, Date{1'800'000'000});
    }
    EXPECT_EQ(sampleWeather().location_name, "Rome");
    EXPECT_EQ(sampleCurrentWeather().pressure, 5);
    EXPECT_EQ(sampleCurrentWeather().precip, 0.0);
}

TEST_F(ProvidersTest, WithoutAFixTheDeviceEntryShowsTheLocationStateWithoutARequest) {
    // The log keeps the requests of the tests before this one in the program: only what comes
    // after this point counts.
    const std::size_t before = devserver().requestLog().size();
    // Permission is granted but there is no fix. The record still reports is_location_authorized
    // as 0, so that field also covers an unknown position.
    auto manager = std::make_shared<ScriptedLocationManager>(true, std::nullopt, "");
    ForecastWeatherViewStruct record =
        ForecastWidgetProvider::makeForecastEntryAuthorized(configured("7"), *manager);
    EXPECT_EQ(record.is_location_authorized, 0);
    EXPECT_EQ(record.is_current_location, 1);
    EXPECT_EQ(devserver().requestLog().substr(before).find("/forecast"), std::string::npos);
}

// The constructor takes its numbers by position, so swapped arguments would still compile. The
// maximum 10 lies below the minimum 12 on purpose: the values must be kept as given, neither
// sorted nor corrected.
TEST(ForecastWeatherViewStructTest, TheInitialiserTakesTheExtremesBeforeTheErrorFlag) {
    ForecastWeatherViewStruct record("A", "1000_day", 1, "x", 1, 1, 10, 12, 2);
    EXPECT_EQ(record.is_network_error, 2);
    EXPECT_EQ(record.forecast_today_max_temp, 10);
    EXPECT_EQ(record.forecast_today_min_temp, 12);
    // The two records share only the name "A", so the id must not depend on the other arguments.
    EXPECT_EQ(record.id(), ForecastWeatherViewStruct("A", "", 0, "", 0, 0, 0, 0, 0).id());
    EXPECT_EQ(blankCurrentWeather().wind_dir, "");
    EXPECT_EQ(networkErrorCurrentWeather().weather_description, "-");
    EXPECT_EQ(networkErrorForecastWeather().is_network_error, 1);
}

}  // namespace
