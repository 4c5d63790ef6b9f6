#include "instruments/pluviometer/Wave.h"

#include <cmath>
#include <numbers>

using platform::view::Point;

double Wave::level(double percent, double height) {
    const double progress = 0.02 + 0.96 * percent;
    const double amplitude = 0.015 * height;
    return (1 - progress) * (height - 4 * amplitude) + 2 * amplitude;
}

std::vector<Point> Wave::line(double offsetDegrees, double percent, double width, double height) {
    const double amplitude = 0.015 * height;
    const double y0 = level(percent, height);
    auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    std::vector<Point> points;
    points.reserve(73);
    // Whole steps of 5 degrees from the phase, so that both ends are reached exactly.
    for (int step = 0; step <= 72; ++step) {
        const double d = offsetDegrees + 5.0 * step;
        points.push_back({(d - offsetDegrees) / 360 * width, y0 + amplitude * std::sin(radians(d))});
    }
    return points;
}

platform::view::Path Wave::path(const platform::view::Rect& rect) const {
    platform::view::Path path;
    const auto points = line(offset, percent, rect.size.width, rect.size.height);
    const Point origin = rect.origin;
    path.moveTo({origin.x + points.front().x, origin.y + points.front().y});
    for (std::size_t k = 1; k < points.size(); ++k)
        path.addLineTo({origin.x + points[k].x, origin.y + points[k].y});
    path.addLineTo({origin.x + rect.size.width, origin.y + rect.size.height});
    path.addLineTo({origin.x, origin.y + rect.size.height});
    path.closeSubpath();
    return path;
}
