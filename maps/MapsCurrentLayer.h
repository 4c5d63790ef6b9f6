#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/view/View.h"

// The five weather layers of the map card and the full-screen map page, by index: 0 clouds,
// 1 temperature, 2 precipitation, 3 pressure, 4 wind. The index is what the app state
// remembers in `mapsCurrentDefaultLayer`; any other index shows no map.
struct MapsCurrentLayer {
    const char* layerKey;  // the tile service's name of the layer
    const char* nameKey;   // the layer's name, in the menu and as the page title
    const char* menuSymbol;

    static constexpr int count = 5;
    // The layer of an index, or none outside 0 to 4.
    static std::optional<MapsCurrentLayer> at(std::int64_t index);

    // The card's small map of the layer, or nothing outside 0 to 4.
    static platform::view::View cardMap(std::int64_t index, const std::string& lat, const std::string& lon);
    // The full-screen map of the layer, or nothing outside 0 to 4.
    static platform::view::View detailMap(std::int64_t index, const std::string& lat, const std::string& lon);
};
