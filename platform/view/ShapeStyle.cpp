#include "platform/view/ShapeStyle.h"

namespace platform::view {

Gradient::Gradient(std::initializer_list<Color> colors) : Gradient(std::vector<Color>(colors)) {}

Gradient::Gradient(std::vector<Color> colors) {
    const auto n = colors.size();
    for (std::size_t i = 0; i < n; ++i) stops.push_back({colors[i], n > 1 ? double(i) / double(n - 1) : 0.0});
}

LinearGradient Color::gradient() const {
    auto lighter = [](Components c) {
        constexpr double kLift = 0.2;
        return Color::rgb(c.red + (1 - c.red) * kLift, c.green + (1 - c.green) * kLift,
                          c.blue + (1 - c.blue) * kLift, c.alpha);
    };
    Color top = lighter(resolve(ColorScheme::light));
    if (isAdaptive()) top = Color::adaptive(top, lighter(resolve(ColorScheme::dark)));
    return LinearGradient{Gradient{top, *this}, UnitPoint::top(), UnitPoint::bottom()};
}

Gradient Gradient::withStops(std::vector<Stop> stops) {
    Gradient g;
    g.stops = std::move(stops);
    return g;
}

}  // namespace platform::view
