#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::view {

// Lengths are in points; the host multiplies by its scale factor when it draws.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;
    friend bool operator==(const Rect&, const Rect&) = default;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    Point center() const { return {midX(), midY()}; }
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    Rect insetBy(double dx, double dy) const {
        return {{origin.x + dx, origin.y + dy}, {size.width - 2 * dx, size.height - 2 * dy}};
    }
    Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }
    // The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        const double x = std::min(minX(), o.minX()), y = std::min(minY(), o.minY());
        return {{x, y}, {std::max(maxX(), o.maxX()) - x, std::max(maxY(), o.maxY()) - y}};
    }
    // The part in both (of no size where they do not meet).
    Rect intersection(const Rect& o) const {
        const double x = std::max(minX(), o.minX()), y = std::max(minY(), o.minY());
        return {
            {x, y},
            {std::max(0.0, std::min(maxX(), o.maxX()) - x), std::max(0.0, std::min(maxY(), o.maxY()) - y)}};
    }
    bool intersects(const Rect& o) const {
        return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
    }
};

// A point relative to a rectangle: (0, 0) its top leading corner, (1, 1) its bottom trailing one.
struct UnitPoint {
    double x = 0.5;
    double y = 0.5;
    static constexpr UnitPoint zero() { return {0, 0}; }
    static constexpr UnitPoint center() { return {0.5, 0.5}; }
    static constexpr UnitPoint top() { return {0.5, 0}; }
    static constexpr UnitPoint bottom() { return {0.5, 1}; }
    static constexpr UnitPoint leading() { return {0, 0.5}; }
    static constexpr UnitPoint trailing() { return {1, 0.5}; }
    static constexpr UnitPoint topLeading() { return {0, 0}; }
    static constexpr UnitPoint topTrailing() { return {1, 0}; }
    static constexpr UnitPoint bottomLeading() { return {0, 1}; }
    static constexpr UnitPoint bottomTrailing() { return {1, 1}; }
    Point in(const Rect& r) const { return {r.minX() + x * r.width(), r.minY() + y * r.height()}; }
    friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

// An angle; positive turns clockwise on the screen (y grows downwards).
struct Angle {
    double radians = 0;
    static constexpr Angle degrees(double d) { return {d * M_PI / 180.0}; }
    static constexpr Angle fromRadians(double r) { return {r}; }
    double inDegrees() const { return radians * 180.0 / M_PI; }
    friend bool operator==(const Angle&, const Angle&) = default;
};

// Space around a view, per edge.
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// A set of edges, for padding.
enum class Edge : unsigned {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = 2 | 8,
    vertical = 1 | 4,
    all = 15,
};
inline constexpr Edge operator|(Edge a, Edge b) {
    return Edge(unsigned(a) | unsigned(b));
}
inline constexpr bool contains(Edge set, Edge e) {
    return (unsigned(set) & unsigned(e)) == unsigned(e);
}

// What a parent offers a child in each dimension: a length, `infinity` (take as much as you
// like) or nothing (`std::nullopt`: your ideal size).
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;
    friend bool operator==(const ProposedSize&, const ProposedSize&) = default;

    static ProposedSize unspecified() { return {}; }
    static ProposedSize zero() { return {0.0, 0.0}; }
    static ProposedSize infinite() { return {infinity, infinity}; }
    Size replacingUnspecified(Size fallback) const {
        return {width.value_or(fallback.width), height.value_or(fallback.height)};
    }
};

enum class Axis { horizontal, vertical };

}  // namespace platform::view
