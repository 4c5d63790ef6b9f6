#pragma once

#include <optional>
#include <string_view>

namespace platform::sensors {

// The platform's numbering of the kind of device and of how it is held.
enum class UserInterfaceIdiom : int { unspecified = -1, phone = 0, pad = 1 };
enum class DeviceOrientation : int {
    unknown = 0,
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeLeft = 3,
    landscapeRight = 4,
    faceUp = 5,
    faceDown = 6,
};

// The current device: its idiom, which the app sets from its --device option (phone unless
// told), and its physical orientation. With the device's sensors the orientation is
// iio-sensor-proxy's accelerometer orientation (the accelerometer is claimed at the first
// question and kept); simulated, or without an accelerometer, it is the host window's: portrait
// while the window is taller than wide, else landscape (left).
class Device {
  public:
    static UserInterfaceIdiom userInterfaceIdiom();
    static void setUserInterfaceIdiom(UserInterfaceIdiom idiom);

    static DeviceOrientation orientation();
    // The host tells the size of the window it shows the app in.
    static void setWindowSize(double width, double height);
    static DeviceOrientation windowOrientation();
    // Tests: a fixed orientation; nullopt goes back to the sensors.
    static void setOrientationForTesting(std::optional<DeviceOrientation> orientation);

    // iio-sensor-proxy's AccelerometerOrientation: "normal", "bottom-up", "left-up",
    // "right-up"; anything else is unknown.
    static DeviceOrientation fromSensorProxy(std::string_view orientation);
};

}  // namespace platform::sensors
