#pragma once

#include <utility>
#include <vector>

namespace devserver {

// Coarse outlines of the land masses (and of the large inland seas), as
// closed rings of (longitude, latitude) in degrees: enough for a base map at
// the zoom levels where whole continents show.
class Coastlines {
  public:
    using Ring = std::vector<std::pair<double, double>>;
    static const std::vector<Ring>& land();
    static const std::vector<Ring>& inlandWater();
    // Whether a point lies on land (inside a land ring and outside the inland seas).
    static bool isLand(double lon, double lat);
    // Share of land around a point, 0 ... 1, from nine points about 4 degrees
    // apart; smooth in between whole degrees. Safe from any thread.
    static double landShare(double lon, double lat);
};

}  // namespace devserver
