#include "platform/sensors/Device.h"

#include <memory>

#include "platform/sensors/SensorProxy.h"
#include "platform/sensors/SensorSettings.h"

namespace platform::sensors {

namespace {

UserInterfaceIdiom& idiom() {
    static UserInterfaceIdiom value = UserInterfaceIdiom::phone;
    return value;
}

std::optional<DeviceOrientation>& testOrientation() {
    static std::optional<DeviceOrientation> value;
    return value;
}

DeviceOrientation& windowOrientationValue() {
    static DeviceOrientation value = DeviceOrientation::portrait;
    return value;
}

SensorProxy& accelerometer() {
    static SensorProxy* proxy = [] {
        auto* made = new SensorProxy("/net/hadess/SensorProxy", "net.hadess.SensorProxy");
        if (made->boolean("HasAccelerometer").value_or(false)) made->call("ClaimAccelerometer");
        return made;
    }();
    return *proxy;
}

}  // namespace

UserInterfaceIdiom Device::userInterfaceIdiom() {
    return idiom();
}

void Device::setUserInterfaceIdiom(UserInterfaceIdiom value) {
    idiom() = value;
}

DeviceOrientation Device::orientation() {
    if (testOrientation()) return *testOrientation();
    if (SensorSettings::simulated()) return windowOrientation();
    const DeviceOrientation sensed =
        fromSensorProxy(accelerometer().text("AccelerometerOrientation").value_or(""));
    return sensed == DeviceOrientation::unknown ? windowOrientation() : sensed;
}

void Device::setWindowSize(double width, double height) {
    windowOrientationValue() =
        height > width ? DeviceOrientation::portrait : DeviceOrientation::landscapeLeft;
}

DeviceOrientation Device::windowOrientation() {
    return windowOrientationValue();
}

void Device::setOrientationForTesting(std::optional<DeviceOrientation> orientation) {
    testOrientation() = orientation;
}

DeviceOrientation Device::fromSensorProxy(std::string_view orientation) {
    if (orientation == "normal") return DeviceOrientation::portrait;
    if (orientation == "bottom-up") return DeviceOrientation::portraitUpsideDown;
    if (orientation == "left-up") return DeviceOrientation::landscapeLeft;
    if (orientation == "right-up") return DeviceOrientation::landscapeRight;
    return DeviceOrientation::unknown;
}

}  // namespace platform::sensors
