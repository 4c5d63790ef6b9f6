#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::map {

// A point on the earth in degrees.
struct LocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const LocationCoordinate2D&) const = default;
};

// The web-mercator world: at zoom z the world is 512·2^z points wide and high, with longitude
// -180 at x 0 and latitude +85.0511 at y 0.
namespace mercator {

inline constexpr double kMaxLatitude = 85.0511287798066;

inline double worldSize(double zoom) {
    return 512.0 * std::exp2(zoom);
}
inline double clampLatitude(double latitude) {
    return std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
}

// World position as a fraction of the world, 0...1 on both axes.
inline double unitX(double longitude) {
    return (longitude + 180.0) / 360.0;
}
inline double unitY(double latitude) {
    const double phi = clampLatitude(latitude) * std::numbers::pi / 180.0;
    return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0;
}
inline double longitudeAt(double unitX) {
    return unitX * 360.0 - 180.0;
}
inline double latitudeAt(double unitY) {
    const double n = std::numbers::pi * (1.0 - 2.0 * unitY);
    return std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
}

// The tile level a source of `tileSize`-pixel tiles draws at `zoom`: 512-point tiles at
// zoom z need level round(z), 256-pixel ones round(z + 1); kept within the source's range.
inline int tileLevel(double zoom, int tileSize, int minzoom, int maxzoom) {
    const double offset = std::log2(512.0 / std::max(1, tileSize));
    const int level = int(std::lround(zoom + offset));
    return std::clamp(level, minzoom, maxzoom);
}

// A longitude in -180...180.
inline double wrapLongitude(double longitude) {
    if (longitude >= -180.0 && longitude <= 180.0) return longitude;
    double l = std::fmod(longitude + 180.0, 360.0);
    if (l < 0) l += 360.0;
    return l - 180.0;
}

}  // namespace mercator
}  // namespace platform::map
