// The compass sources and the device's idiom and orientation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/sensors/Device.h"
#include "platform/sensors/FakeHeadingService.h"
#include "platform/sensors/LocationClient.h"
#include "platform/sensors/SimulatedHeadingService.h"

namespace {

using namespace platform::sensors;

TEST(HeadingServiceTest, TheCompassIsClaimedWhileObservedAndReleasedWhenTheLastObserverGoes) {
    auto queue = platform::core::ManualMainQueue::installNew();
    auto fake = std::make_shared<FakeHeadingService>();
    HeadingService::install(fake);
    std::vector<double> heard;
    {
        LocationClient a, b;
        a.setDelegate({nullptr, nullptr, [&](const Heading& h) { heard.push_back(h.magneticHeading); }});
        a.startUpdatingHeading();
        b.startUpdatingHeading();
        EXPECT_TRUE(fake->claimed());
        fake->send(90);
        queue->runUntilIdle();
        a.stopUpdatingHeading();
        EXPECT_TRUE(fake->claimed());
    }
    EXPECT_FALSE(fake->claimed());
    EXPECT_EQ(fake->claims(), 1);
    fake->send(180);
    queue->runUntilIdle();
    EXPECT_EQ(heard, std::vector<double>{90});
    HeadingService::install(nullptr);
}

// The simulated compass lies still: one reading on its claim and none after, so a run with it
// draws nothing at rest; whoever starts observing later still hears where it points, and a new
// claim after the last observer left reads it again.
TEST(HeadingServiceTest, TheSimulatedCompassLiesStillAndAnswersEveryObserver) {
    auto queue = platform::core::ManualMainQueue::installNew();
    auto simulated = std::make_shared<SimulatedHeadingService>();
    std::vector<double> first, second;
    auto token = simulated->observe([&](const Heading& h) { first.push_back(h.magneticHeading); });
    queue->advance(5.0);
    EXPECT_EQ(first, std::vector<double>{SimulatedHeadingService::kHeading});
    auto later = simulated->observe([&](const Heading& h) { second.push_back(h.magneticHeading); });
    queue->advance(5.0);
    EXPECT_EQ(second, std::vector<double>{SimulatedHeadingService::kHeading});
    EXPECT_EQ(first.size(), 1u);
    token.reset();
    later.reset();
    token = simulated->observe([&](const Heading& h) { first.push_back(h.magneticHeading); });
    queue->advance(1.0);
    EXPECT_EQ(first.size(), 2u);
}

TEST(DeviceTest, TheProxysOrientationsAndTheIdiom) {
    struct Case {
        const char* proxy;
        DeviceOrientation orientation;
    };
    const Case cases[] = {
        {"normal", DeviceOrientation::portrait},       {"bottom-up", DeviceOrientation::portraitUpsideDown},
        {"left-up", DeviceOrientation::landscapeLeft}, {"right-up", DeviceOrientation::landscapeRight},
        {"undefined", DeviceOrientation::unknown},     {"", DeviceOrientation::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::fromSensorProxy(c.proxy), c.orientation) << c.proxy;

    EXPECT_EQ(Device::userInterfaceIdiom(), UserInterfaceIdiom::phone);
    Device::setUserInterfaceIdiom(UserInterfaceIdiom::pad);
    EXPECT_EQ(Device::userInterfaceIdiom(), UserInterfaceIdiom::pad);
    Device::setUserInterfaceIdiom(UserInterfaceIdiom::phone);
    Device::setOrientationForTesting(DeviceOrientation::faceUp);
    EXPECT_EQ(Device::orientation(), DeviceOrientation::faceUp);
    Device::setOrientationForTesting(std::nullopt);
}

}  // namespace
