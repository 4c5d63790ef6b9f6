#include "instruments/compass/CompassDial.h"

#include <cmath>

#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"

namespace compass_dial {

std::optional<Face> face(std::optional<UserInterfaceSizeClass> horizontal,
                         std::optional<UserInterfaceSizeClass> vertical, DeviceOrientation o) {
    using enum UserInterfaceSizeClass;
    using O = DeviceOrientation;
    if (!horizontal || !vertical) return std::nullopt;
    const bool wide = *horizontal == regular, tall = *vertical == regular;
    if (!wide && tall) return Face{0};
    if (wide && !tall) {
        if (o == O::landscapeLeft) return Face{270};
        if (o == O::landscapeRight) return Face{90};
        return Face{};
    }
    if (wide && tall) {
        switch (o) {
            case O::landscapeLeft:
                return Face{180};
            case O::landscapeRight:
                return Face{0};
            case O::portrait:
                return Face{270};
            case O::portraitUpsideDown:
                return Face{90};
            default:
                return Face{};
        }
    }
    if (o == O::landscapeLeft) return Face{270};
    if (o == O::landscapeRight) return Face{90};
    return Face{};
}

std::optional<std::int64_t> headingNumber(double degrees, int offset) {
    const double turned = degrees + offset;
    // 2^63: past it no 64-bit integer holds the cut value.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(turned) || !(turned > -kLimit && turned < kLimit)) return std::nullopt;
    const auto k = static_cast<std::int64_t>(std::trunc(turned));
    if (offset == 0) return -k;
    return k > 0 ? 360 - k : -k;
}

namespace {

std::string coordinateText(const std::string& text, double range, const char* suffix) {
    const auto value = instrument_reading::reading(text, -range, range);
    if (!value) return std::string(instrument_reading::kNoData) + " " + suffix;
    return platform::view::formatText(std::string("%.2f ") + suffix, {double(float(*value))});
}

}  // namespace

std::string latitudeText(const std::string& latitude) {
    return coordinateText(latitude, 90, "lat.");
}
std::string longitudeText(const std::string& longitude) {
    return coordinateText(longitude, 180, "lon.");
}

}  // namespace compass_dial
