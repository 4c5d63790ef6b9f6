// The device position model over scripted sources: authorisation, geocoded city and coordinates,
// and the fall-back to the stored values.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "location/LocationManager.h"
#include "platform/core/Console.h"

namespace {

using namespace platform::sensors;
using location_testing::FakeSensors;
using platform::core::Console;

class LocationManagerTest : public ::testing::Test {
  protected:
    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;

    // Delivers a fix at (lat, lon) and answers its geocoding with `result`.
    void fixAndGeocode(double lat, double lon, GeocoderBackend::Result result) {
        sensors.position->deliver({{lat, lon}});
        queue->runUntilIdle();
        ASSERT_FALSE(sensors.geocoder->requests().empty());
        queue->advance(ReverseGeocoder::kMinimumInterval);  // its turn
        EXPECT_TRUE(sensors.geocoder->answer(sensors.geocoder->requests().size() - 1, std::move(result)));
        queue->runUntilIdle();
    }
};

TEST_F(LocationManagerTest, EachStatusHasItsLineAndOnlyNotDeterminedAsksForPermission) {
    struct Case {
        AuthorizationStatus status;
        const char* line;  // "" for none
        int requests;
    };
    const Case cases[] = {
        {authorization::notDetermined, "", 1},
        {authorization::restricted, "Your location is restricted likely due to parental controls.", 0},
        {authorization::denied,
         "You have denied this app location permission. Go into settings to change it.", 0},
        {authorization::authorizedAlways, "", 0},
        {authorization::authorizedWhenInUse, "", 0},
        {5, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        FakeSensors fresh;
        fresh.position->setStatus(c.status);
        Console::Capture console;
        LocationManager manager;
        EXPECT_EQ(*manager.authorizationStatus, c.status) << "read when made";
        queue->runUntilIdle();  // the platform calls the delegate once
        EXPECT_EQ(fresh.position->whenInUseRequests(), c.requests);
        EXPECT_EQ(console.lines(), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

TEST_F(LocationManagerTest, AGeocodedLocalitySetsTheCityAndTheCoordinateTextsAndStoresThem) {
    LocationManager manager;
    queue->runUntilIdle();
    sensors.position->setStatus(authorization::authorizedWhenInUse);
    fixAndGeocode(12, -0.1275, FakeGeocoderBackend::place("Accra"));
    EXPECT_EQ(*manager.authorizationStatus, authorization::authorizedWhenInUse);
    ASSERT_TRUE(manager.currentLocation->has_value());
    EXPECT_EQ(*manager.currentCity, "Accra");
    EXPECT_EQ(*manager.currentLat, "12.0");
    EXPECT_EQ(*manager.currentLon, "-0.1275");
    Store stored;
    EXPECT_EQ(*stored.currentLocation, "Accra");
    EXPECT_EQ(*stored.currentLat, "12.0");
    EXPECT_EQ(*stored.currentLon, "-0.1275");

    // A place without a locality changes nothing but the fix.
    fixAndGeocode(45.4642035, 9.19, FakeGeocoderBackend::place(std::nullopt));
    EXPECT_DOUBLE_EQ((*manager.currentLocation)->latitude, 45.4642035);
    EXPECT_EQ(*manager.currentCity, "Accra");
    EXPECT_EQ(*manager.currentLat, "12.0");
    // An empty list geocodes 0, 0 and clears the fix.
    sensors.position->deliver({});
    queue->runUntilIdle();
    queue->advance(ReverseGeocoder::kMinimumInterval);
    EXPECT_FALSE(manager.currentLocation->has_value());
    EXPECT_EQ(sensors.geocoder->requests().back().latitude, 0);
    EXPECT_EQ(sensors.geocoder->requests().back().longitude, 0);
}

TEST_F(LocationManagerTest, AGeocodingErrorFallsBackToTheStoredValues) {
    {
        // A first run: nothing stored, so the texts stay empty.
        LocationManager manager;
        fixAndGeocode(45.46, 9.19, {std::nullopt, "offline"});
        EXPECT_EQ(*manager.currentCity, "");
        EXPECT_EQ(*manager.currentLat, "");
    }
    {
        Store store;
        store.currentLocation = "Milan";
        store.currentLat = "45.46";
        store.currentLon = "9.19";
    }
    LocationManager manager;
    fixAndGeocode(48.85, 2.35, {std::nullopt, "offline"});
    EXPECT_EQ(*manager.currentCity, "Milan");
    EXPECT_EQ(*manager.currentLat, "45.46");
    EXPECT_EQ(*manager.currentLon, "9.19");
    // No placemark list without an error falls back as well; an empty list keeps the texts.
    fixAndGeocode(41.9, 12.5, FakeGeocoderBackend::place("Rome"));
    EXPECT_EQ(*manager.currentCity, "Rome");
    fixAndGeocode(40.4, -3.7, {std::nullopt, std::nullopt});
    EXPECT_EQ(*manager.currentCity, "Rome") << "this instance stored Rome";
    fixAndGeocode(40.4, -3.71, {std::vector<Placemark>{}, std::nullopt});
    EXPECT_EQ(*manager.currentCity, "Rome");
}

TEST(LocationManagerTextTest, CoordinatesKeepAFractionPart) {
    EXPECT_EQ(LocationManager::coordinateText(12), "12.0");
    EXPECT_EQ(LocationManager::coordinateText(0), "0.0");
    EXPECT_EQ(LocationManager::coordinateText(-0.1275), "-0.1275");
    EXPECT_EQ(LocationManager::coordinateText(45.4642035), "45.4642035");
}

}  // namespace
