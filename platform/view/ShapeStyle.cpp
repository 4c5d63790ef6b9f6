#include "platform/view/ShapeStyle.h"

namespace platform::view {

Gradient::Gradient(std::initializer_list<Color> colors) : Gradient(std::vector<Color>(colors)) {}

Gradient::Gradient(std::vector<Color> colors) {
    const auto n = colors.size();
    for (std::size_t i = 0; i < n; ++i) stops.push_back({colors[i], n > 1 ? double(i) / double(n - 1) : 0.0});
}

Gradient Gradient::withStops(std::vector<Stop> stops) {
    Gradient g;
    g.stops = std::move(stops);
    return g;
}

}  // namespace platform::view
