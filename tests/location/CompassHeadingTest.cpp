// The compass model: sectors, the rotation by idiom and orientation, and the heading updates.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "location/CompassHeading.h"
#include "platform/view/LocalizedText.h"

namespace {

using Idiom = CompassHeading::Idiom;
using O = CompassHeading::DeviceOrientation;
using location_testing::FakeSensors;
using platform::sensors::Device;

TEST(CompassHeadingTest, SectorsIncludeTheirUpperBound) {
    const std::pair<double, std::optional<int>> cases[] = {
        {0, 0},     {22.5, 0},  {22.500001, 1}, {67.5, 1},          {90, 2},
        {112.5, 2}, {157.5, 3}, {202.5, 4},     {247.5, 5},         {292.5, 6},
        {337.5, 7}, {337.6, 0}, {360, 0},       {-1, std::nullopt}, {360.5, std::nullopt},
    };
    for (const auto& [heading, sector] : cases) EXPECT_EQ(CompassHeading::sector(heading), sector) << heading;
}

TEST(CompassHeadingTest, TheNamesTurnWithTheIdiomAndTheOrientation) {
    const std::tuple<Idiom, O, std::optional<int>> cases[] = {
        {Idiom::pad, O::landscapeLeft, 4},
        {Idiom::pad, O::landscapeRight, 0},
        {Idiom::pad, O::portrait, 2},
        {Idiom::pad, O::portraitUpsideDown, 6},
        {Idiom::pad, O::unknown, std::nullopt},
        {Idiom::pad, O::faceUp, std::nullopt},
        {Idiom::pad, O::faceDown, std::nullopt},
        {Idiom::phone, O::landscapeLeft, 2},
        {Idiom::phone, O::landscapeRight, 6},
        {Idiom::phone, O::portrait, 0},
        {Idiom::phone, O::portraitUpsideDown, 0},
        {Idiom::phone, O::faceUp, 0},
        {Idiom::phone, O::unknown, 0},
        {Idiom::unspecified, O::landscapeLeft, 2},
    };
    for (const auto& [idiom, orientation, shift] : cases)
        EXPECT_EQ(CompassHeading::shift(idiom, orientation), shift)
            << static_cast<int>(idiom) << " " << static_cast<int>(orientation);
}

TEST(CompassHeadingTest, HeadingsSetDegreesAndTheDirectionText) {
    auto queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;
    auto text = [](const char* point) {
        return platform::view::localizedText(std::string("weather_components_instruments_compass_") + point);
    };
    Device::setOrientationForTesting(O::portrait);
    CompassHeading compass;
    EXPECT_TRUE(sensors.compass->claimed());
    EXPECT_EQ(compass.orientation(), " ");
    int changes = 0;
    auto subscription = compass.objectWillChange.sink([&] { ++changes; });

    sensors.compass->send(90);
    queue->runUntilIdle();
    EXPECT_DOUBLE_EQ(compass.degrees(), -90);
    EXPECT_EQ(compass.orientation(), text("e"));
    EXPECT_EQ(changes, 2);

    sensors.compass->send(-1);  // invalid: the text stays
    queue->runUntilIdle();
    EXPECT_DOUBLE_EQ(compass.degrees(), 1);
    EXPECT_EQ(compass.orientation(), text("e"));

    Device::setUserInterfaceIdiom(Idiom::pad);
    sensors.compass->send(90);
    queue->runUntilIdle();
    EXPECT_EQ(compass.orientation(), text("s"));
    Device::setOrientationForTesting(O::faceUp);
    sensors.compass->send(-1);
    queue->runUntilIdle();
    EXPECT_EQ(compass.orientation(), " ") << "a tablet lying flat names no point";

    Device::setUserInterfaceIdiom(Idiom::phone);
    Device::setOrientationForTesting(std::nullopt);
}

TEST(CompassHeadingTest, WithoutACompassNothingStarts) {
    auto queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;
    auto none = std::make_shared<platform::sensors::FakeHeadingService>(false);
    platform::sensors::HeadingService::install(none);
    CompassHeading compass;
    EXPECT_EQ(sensors.position->whenInUseRequests(), 1);
    EXPECT_FALSE(none->claimed());
    EXPECT_DOUBLE_EQ(compass.degrees(), 0);
}

}  // namespace
