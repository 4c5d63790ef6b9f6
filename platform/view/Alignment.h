#pragma once

namespace platform::view {

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

// Where a child sits inside a larger space. Converts to its horizontal or vertical part, so
// `alignment::leading` serves a VStack and `alignment::top` an HStack.
struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    constexpr operator HorizontalAlignment() const { return horizontal; }
    constexpr operator VerticalAlignment() const { return vertical; }
    friend constexpr bool operator==(const Alignment&, const Alignment&) = default;

    // The fraction of the free space that goes before the child (0, 0.5 or 1).
    constexpr double xFraction() const {
        return horizontal == HorizontalAlignment::leading  ? 0
               : horizontal == HorizontalAlignment::center ? 0.5
                                                           : 1;
    }
    constexpr double yFraction() const {
        return vertical == VerticalAlignment::top ? 0 : vertical == VerticalAlignment::center ? 0.5 : 1;
    }
};

namespace alignment {
inline constexpr Alignment center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};
}  // namespace alignment

}  // namespace platform::view
