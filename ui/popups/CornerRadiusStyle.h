#pragma once

#include "platform/view/Views.h"

// Corners of a rectangle, as a bit set.
namespace RectCorner {
inline constexpr unsigned topLeft = 1;
inline constexpr unsigned topRight = 2;
inline constexpr unsigned bottomLeft = 4;
inline constexpr unsigned bottomRight = 8;
inline constexpr unsigned allCorners = 15;
}  // namespace RectCorner

// A rectangle whose chosen corners are rounded by `radius`; the others stay square.
struct CornerRadiusShape {
    double radius = 0;
    unsigned corners = RectCorner::allCorners;

    platform::view::Path path(const platform::view::Rect& rect) const;
};

// Clips a view to a rectangle with only the chosen corners rounded: the halves
// of the prompts' button bar round their outer bottom corner only.
struct CornerRadiusStyle {
    double radius = 0;
    unsigned corners = RectCorner::allCorners;

    platform::view::View apply(const platform::view::View& content) const;
};

// `view` clipped by a `CornerRadiusStyle` of that radius and those corners.
platform::view::View cornerRadius(const platform::view::View& view, double radius, unsigned corners);
