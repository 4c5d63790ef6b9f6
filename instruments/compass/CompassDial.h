#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sensors/Device.h"
#include "platform/view/SizeClass.h"

// The compass dial's rules: which face the window's size classes and the device's orientation
// give, the heading in whole degrees a face shows, and the position texts.
namespace compass_dial {

using platform::sensors::DeviceOrientation;
using platform::view::UserInterfaceSizeClass;

// A face: the degrees it adds to the heading before turning its ring (0, 90, 180 or 270), or
// none for the static face, whose ring stands still and shows no number.
struct Face {
    std::optional<int> offset;
    friend bool operator==(const Face&, const Face&) = default;
};

// The face for a window and a device orientation; none (no dial at all) while a size class is
// unset. Compact across and regular upright ignores the orientation.
std::optional<Face> face(std::optional<UserInterfaceSizeClass> horizontal,
                         std::optional<UserInterfaceSizeClass> vertical, DeviceOrientation orientation);

// The whole degrees a face with `offset` shows for `degrees` (minus the magnetic heading): the
// heading minus the offset, cut toward zero and brought into 0...359. None when no number can
// be formed (a degrees value that is not finite or too large to cut), so the face is static.
std::optional<std::int64_t> headingNumber(double degrees, int offset);

// "45.46 lat." and "9.19 lon.": the coordinate in single precision with two decimals, a full
// stop whatever the region; "- lat." for a coordinate that is missing, unreadable or out of
// its range.
std::string latitudeText(const std::string& latitude);
std::string longitudeText(const std::string& longitude);

}  // namespace compass_dial
