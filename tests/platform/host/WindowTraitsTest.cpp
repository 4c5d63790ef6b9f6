// What a host tells about its window: the size classes a phone or tablet reports, and the
// device's orientation where no accelerometer says otherwise.

#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowTraits.h"
#include "platform/sensors/Device.h"
#include "platform/view/Views.h"

using platform::sensors::Device;
using platform::sensors::DeviceOrientation;
using platform::sensors::UserInterfaceIdiom;
using S = platform::view::UserInterfaceSizeClass;

namespace {

class WindowTraitsTest : public ::testing::Test {
  protected:
    WindowTraitsTest() : sensors_(platform::core::Settings::value("SENSORS")) {
        platform::core::Settings::set("SENSORS", "simulated");
    }
    ~WindowTraitsTest() override {
        Device::setUserInterfaceIdiom(UserInterfaceIdiom::phone);
        Device::setWindowSize(393, 852);
        platform::core::Settings::set("SENSORS", sensors_);
    }
    std::string sensors_;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
};

}  // namespace

TEST_F(WindowTraitsTest, PhonesAreCompactAcrossAndTabletsRegularBothWays) {
    using platform::view::SizeClasses;
    EXPECT_EQ(SizeClasses::of(393, 852, false), (SizeClasses{S::compact, S::regular}));
    EXPECT_EQ(SizeClasses::of(852, 393, false), (SizeClasses{S::compact, S::compact}));
    EXPECT_EQ(SizeClasses::of(820, 1180, true), (SizeClasses{S::regular, S::regular}));
    EXPECT_EQ(SizeClasses::of(1180, 820, true), (SizeClasses{S::regular, S::regular}));
}

TEST_F(WindowTraitsTest, TheHostPutsTheSizeClassesInTheEnvironmentAndTurnsTheDeviceWithItsWindow) {
    platform::host::HeadlessHost phone(platform::view::Text("x"), {393, 852}, 1);
    EXPECT_EQ(phone.graph().rootEnvironment()->horizontalSizeClass, S::compact);
    EXPECT_EQ(phone.graph().rootEnvironment()->verticalSizeClass, S::regular);
    EXPECT_EQ(Device::orientation(), DeviceOrientation::portrait);

    Device::setUserInterfaceIdiom(UserInterfaceIdiom::pad);
    platform::host::HeadlessHost tablet(platform::view::Text("x"), {1180, 820}, 1);
    EXPECT_EQ(tablet.graph().rootEnvironment()->horizontalSizeClass, S::regular);
    EXPECT_EQ(tablet.graph().rootEnvironment()->verticalSizeClass, S::regular);
    EXPECT_EQ(Device::orientation(), DeviceOrientation::landscapeLeft);

    // A window made wider than tall turns a phone too; unchanged classes leave the environment be.
    Device::setUserInterfaceIdiom(UserInterfaceIdiom::phone);
    const auto before = phone.graph().rootEnvironment();
    platform::host::reportWindowTraits(phone.graph(), {393, 900});
    EXPECT_EQ(phone.graph().rootEnvironment(), before);
    platform::host::reportWindowTraits(phone.graph(), {900, 393});
    EXPECT_EQ(phone.graph().rootEnvironment()->verticalSizeClass, S::compact);
    EXPECT_EQ(Device::orientation(), DeviceOrientation::landscapeLeft);
}
