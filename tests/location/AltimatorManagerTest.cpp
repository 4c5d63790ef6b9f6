// The barometer model over a scripted barometer.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "location/AltimatorManager.h"

namespace {

using location_testing::FakeSensors;

TEST(AltimatorManagerTest, KeepsHectopascalsAndTheHeightSinceTheLastStart) {
    auto queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;
    sensors.barometer->reading = 100.0;
    AltimatorManager manager;
    int signals = 0;
    auto subscription = manager.willChange.sink([&](const platform::observe::Void&) { ++signals; });
    EXPECT_DOUBLE_EQ(*manager.pressure, 0);
    queue->runUntilIdle();
    EXPECT_DOUBLE_EQ(*manager.pressure, 1000.0);
    EXPECT_DOUBLE_EQ(*manager.altitude, 0);
    sensors.barometer->reading = 99.0;
    queue->advance(1.0);
    EXPECT_DOUBLE_EQ(*manager.pressure, 990.0);
    EXPECT_GT(*manager.altitude, 80);
    EXPECT_EQ(signals, 2);

    // A restart counts the height from the next reading; the pressure stays until then.
    manager.restart();
    EXPECT_DOUBLE_EQ(*manager.pressure, 990.0);
    queue->runUntilIdle();
    EXPECT_DOUBLE_EQ(*manager.altitude, 0);
    sensors.barometer->reading.reset();  // a failed reading changes nothing
    queue->advance(1.0);
    EXPECT_DOUBLE_EQ(*manager.pressure, 990.0);
    EXPECT_EQ(signals, 3);
}

TEST(AltimatorManagerTest, WithoutABarometerTheValuesStayZero) {
    auto queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;
    auto none = std::make_shared<platform::sensors::FakePressureSource>(false);
    platform::sensors::PressureSource::install(none);
    AltimatorManager manager;
    manager.restart();
    manager.restart();
    queue->advance(3.0);
    EXPECT_DOUBLE_EQ(*manager.pressure, 0);
    EXPECT_EQ(none->reads(), 0);
}

}  // namespace
