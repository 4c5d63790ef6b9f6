#pragma once

#include <functional>

#include "platform/view/View.h"

namespace platform::view {

// What a GeometryReader tells its content: the size it was given and where it is.
struct GeometryProxy {
    Size size;
    Rect globalFrame;
    Rect frame(CoordinateSpace space) const {
        return space == CoordinateSpace::global ? globalFrame : Rect{{0, 0}, size};
    }
};

// Takes all the space it is offered and builds its content for that size; the content is
// placed at its top leading corner.
View GeometryReader(std::function<View(const GeometryProxy&)> content);

}  // namespace platform::view
