#pragma once

#include <optional>
#include <string>

namespace devserver {

// One 256-pixel tile of the web-mercator XYZ scheme (rows from the top).
struct TileAddress {
    int z = 0;
    long long x = 0, y = 0;

    static constexpr int kSize = 256;
    static constexpr int kMaxZoom = 22;

    // "3/4/2.png" -> {3, 4, 2}; nothing for anything else or outside the zoom's grid.
    static std::optional<TileAddress> parse(const std::string& text);
    // Latitude and longitude, in degrees, of a point given in this tile's pixels.
    double longitudeAt(double px) const;
    double latitudeAt(double py) const;
    // World pixels at this zoom of a latitude and longitude.
    static double worldX(double lon, int z);
    static double worldY(double lat, int z);
};

}  // namespace devserver
