#pragma once

#include <cstdint>
#include <string>

// The fields every dashboard card's tile inputs share: whether the place's weather has
// loaded, the placed component's row id, its place and skin, and the component's picture and
// name. The dashboard builds one per card and starts each tile's inputs from it (`tile`), so each
// kind's construction lists only the values of its own.
struct CardHeader {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;
    std::string name;

    // Inputs of a tile of type `Inputs` holding the header and default values otherwise: the
    // loaded flag, picture and name, which every tile takes, and the three ids where the tile
    // takes them. The caller writes the values of the tile's own kind.
    template <typename Inputs>
    Inputs tile() const {
        Inputs inputs{};
        inputs.isWeatherLoaded = isWeatherLoaded;
        inputs.image = image;
        inputs.name = name;
        if constexpr (requires { inputs.id; }) inputs.id = id;
        if constexpr (requires { inputs.id_location; }) inputs.id_location = id_location;
        if constexpr (requires { inputs.id_skin; }) inputs.id_skin = id_skin;
        return inputs;
    }

    friend bool operator==(const CardHeader&, const CardHeader&) = default;
};
