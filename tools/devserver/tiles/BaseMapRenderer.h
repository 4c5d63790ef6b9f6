#pragma once

#include <string>

#include "tools/devserver/tiles/TileAddress.h"

namespace devserver {

// Raster tiles of the base map: sea, land and coastlines from the coarse
// outlines, with a faint graticule; "light" and "dark" palettes.
class BaseMapRenderer {
  public:
    static std::string png(const TileAddress& tile, bool dark);
};

}  // namespace devserver
