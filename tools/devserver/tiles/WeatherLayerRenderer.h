#pragma once

#include <optional>
#include <string>

#include "tools/devserver/tiles/TileAddress.h"

namespace devserver {

// The five weather layers as translucent 256-pixel tiles over the base map:
// clouds_new, temp_new, precipitation_new, pressure_new, wind_new. Each shows
// the synthetic weather of the hour, sampled on a coarse grid and blended.
class WeatherLayerRenderer {
  public:
    enum class Layer { Clouds, Temperature, Precipitation, Pressure, Wind };

    static std::optional<Layer> layerNamed(const std::string& name);
    static std::string png(Layer layer, const TileAddress& tile, long long unixSeconds);
};

}  // namespace devserver
