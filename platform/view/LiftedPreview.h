#pragma once

#include <optional>

#include "platform/view/Geometry.h"
#include "platform/view/Shape.h"

namespace platform::view {

class Node;
struct DrawContext;

// A view lifted to follow the pointer (a card dragged to another place, a list row moved by its
// handle): drawn over the whole window as it is drawn in its place, moved as far as the pointer
// has moved since the lift, so that the point grabbed stays under the pointer whatever the
// scroll offset and wherever the view itself is laid out meanwhile.
struct LiftedPreview {
    Rect lifted;                   // where the view was drawn at the lift, in window points
    Point grab;                    // the pointer at the lift
    Point pointer;                 // the pointer now
    std::optional<Shape> outline;  // the preview's shape over the view's frame, when it has one

    // Draws `node` (its subtree, opaque where it draws) where the pointer has taken it.
    void draw(const Node& node, DrawContext& context) const;
};

}  // namespace platform::view
