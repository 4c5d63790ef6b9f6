#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::map {

// An error a style call reports: what went wrong, in one line.
class StyleError : public std::runtime_error {
  public:
    explicit StyleError(const std::string& description) : std::runtime_error(description) {}
    std::string description() const { return what(); }
};

// Layers are seen or hidden.
enum class Visibility { visible, none };

// A source of raster tiles: addresses with {z}, {x} and {y} (rows counted from the top).
struct RasterSource {
    std::string id;
    std::vector<std::string> tiles;
    int tileSize = 512;
    int minzoom = 0;
    int maxzoom = 22;
    bool operator==(const RasterSource&) const = default;
};

// A layer drawing the tiles of one raster source.
struct RasterLayer {
    std::string id;
    std::string source;
    std::optional<double> rasterFadeDuration;
    std::optional<double> rasterOpacity;
    Visibility visibility = Visibility::visible;
    RasterLayer(std::string id = {}, std::string source = {})
        : id(std::move(id)), source(std::move(source)) {}
    bool operator==(const RasterLayer&) const = default;
};

// Where a new layer goes among the layers already there; no position means on top.
struct LayerPosition {
    enum class Kind { above, below, at } kind = Kind::above;
    std::string layerId;
    int index = 0;
    static LayerPosition above(std::string id) { return {Kind::above, std::move(id), 0}; }
    static LayerPosition below(std::string id) { return {Kind::below, std::move(id), 0}; }
    static LayerPosition at(int index) { return {Kind::at, {}, index}; }
};

enum class ProjectionName { mercator, globe };

// The base style a map starts with: one of the two built-in styles, or an address.
struct StyleURI {
    std::string address;
    // The built-in styles, served under the base style address setting.
    static StyleURI light();
    static StyleURI dark();
    static StyleURI custom(std::string address) { return {std::move(address)}; }
    bool operator==(const StyleURI&) const = default;
};

}  // namespace platform::map
