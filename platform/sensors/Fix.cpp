#include "platform/sensors/Fix.h"

#include <cmath>

namespace platform::sensors {

double Fix::distance(const Fix& other) const {
    constexpr double kEarthRadius = 6371008.8;
    constexpr double kRadians = M_PI / 180.0;
    const double dLat = (other.latitude - latitude) * kRadians;
    const double dLon = (other.longitude - longitude) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(latitude * kRadians) *
                                                                   std::cos(other.latitude * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, a)));
}

}  // namespace platform::sensors
