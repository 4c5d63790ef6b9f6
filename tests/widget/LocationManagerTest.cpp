#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/sensors/FakeGeocoderBackend.h"
#include "platform/sensors/FakeLocationService.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "widget/LocationManager.h"

namespace {

using namespace platform::sensors;

class LocationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = platform::core::ManualMainQueue::installNew();
        LocationService::install(service);
        GeocoderBackend::install(geocoder);
        platform::widgetkit::WidgetCenter::shared().setHandler([this] { ++reloads; });
    }
    void TearDown() override {
        platform::widgetkit::WidgetCenter::shared().setHandler(nullptr);
        LocationService::install(nullptr);
        GeocoderBackend::install(nullptr);
    }
    // Answers every lookup not yet answered.
    void answerAll(const GeocoderBackend::Result& result) {
        for (std::size_t i = 0; i < geocoder->requests().size(); ++i) geocoder->answer(i, result);
        queue->runUntilIdle();
    }
    static GeocoderBackend::Result placeIn(std::optional<std::string> city,
                                           std::optional<std::string> country) {
        auto result = FakeGeocoderBackend::place(std::move(city));
        (*result.placemarks)[0].country = std::move(country);
        return result;
    }

    std::shared_ptr<platform::core::ManualMainQueue> queue;
    std::shared_ptr<FakeLocationService> service = std::make_shared<FakeLocationService>();
    std::shared_ptr<FakeGeocoderBackend> geocoder = std::make_shared<FakeGeocoderBackend>();
    int reloads = 0;
};

TEST_F(LocationManagerTest, ANewManagerAsksAndReloadsOnce) {
    auto manager = LocationManager::make();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(service->whenInUseRequests(), 1);
    EXPECT_EQ(manager->city(), "");
    EXPECT_FALSE(manager->location());
    EXPECT_FALSE(manager->locationStatus());
    EXPECT_EQ(manager->statusString(), "unknown");
    EXPECT_FALSE(manager->isAuthorizedForWidgetUpdates());
}

TEST_F(LocationManagerTest, AnAuthorisationChangeStoresReloadsAndLogs) {
    auto manager = LocationManager::make();
    queue->runUntilIdle();
    const int before = reloads;
    platform::core::Console::Capture lines;
    service->setStatus(authorization::authorizedWhenInUse);
    queue->runUntilIdle();
    EXPECT_EQ(manager->locationStatus(), 4);
    EXPECT_TRUE(manager->isAuthorizedForWidgetUpdates());
    EXPECT_EQ(reloads, before + 1);
    EXPECT_TRUE(lines.contains("locationManager(_:didChangeAuthorization:) authorizedWhenInUse"));
    service->setStatus(authorization::denied);
    queue->runUntilIdle();
    EXPECT_FALSE(manager->isAuthorizedForWidgetUpdates());
    EXPECT_TRUE(lines.contains("locationManager(_:didChangeAuthorization:) denied"));
    manager->didChangeAuthorization(authorization::authorizedAlways);
    EXPECT_TRUE(manager->isAuthorizedForWidgetUpdates());
}

TEST_F(LocationManagerTest, StatusWords) {
    const std::pair<std::optional<std::int32_t>, const char*> words[] = {
        {std::nullopt, "unknown"}, {0, "notDetermined"},       {1, "restricted"}, {2, "denied"},
        {3, "authorizedAlways"},   {4, "authorizedWhenInUse"}, {5, "unknown"},    {-1, "unknown"}};
    for (const auto& [status, word] : words) EXPECT_EQ(LocationManager::statusWord(status), word);
}

TEST_F(LocationManagerTest, PositionsAndTheirPlaceNames) {
    auto manager = LocationManager::make();
    service->setStatus(authorization::authorizedWhenInUse);
    queue->runUntilIdle();
    const int before = reloads;
    manager->didUpdateLocations({});
    EXPECT_FALSE(manager->location());
    EXPECT_TRUE(geocoder->requests().empty());

    manager->didUpdateLocations({{1, 1}, {2, 2}, {45.46, 9.19}});
    EXPECT_EQ(manager->location()->latitude, 45.46);
    EXPECT_EQ(reloads, before + 1);  // the first position: timelines built without one are rebuilt
    queue->runUntilIdle();
    answerAll(placeIn("Milano", "Italia"));
    EXPECT_EQ(manager->city(), "Milano");

    manager->didUpdateLocations({{41.9, 12.5}});
    EXPECT_EQ(reloads, before + 1);  // later positions do not reload
    queue->runUntilIdle();
    answerAll(placeIn("Roma", std::nullopt));  // no country: the city stays
    EXPECT_EQ(manager->city(), "Milano");
    EXPECT_EQ(manager->location()->latitude, 41.9);

    platform::core::Console::Capture lines;
    manager->didFail("The position is unknown");
    EXPECT_EQ(lines.lines(), std::vector<std::string>{"The position is unknown"});
    EXPECT_EQ(manager->city(), "Milano");
}

TEST_F(LocationManagerTest, TheLastKnownPositionComesAtOnce) {
    service->setStatus(authorization::authorizedWhenInUse);
    service->deliver({{45.46, 9.19}});
    auto manager = LocationManager::make();
    queue->runUntilIdle();
    ASSERT_TRUE(manager->location());
    EXPECT_EQ(manager->location()->longitude, 9.19);
}

}  // namespace
