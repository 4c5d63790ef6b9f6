#pragma once

#include <functional>

#include "platform/view/Geometry.h"

namespace platform::view {

// Where gesture locations are measured: from the view's own top leading corner, or the root's.
enum class CoordinateSpace { local, global };

// A drag: begins once the pointer has moved `minimumDistance` points from where it went down.
struct DragGesture {
    struct Value {
        Point location;
        Point startLocation;
        Size translation;
        Point predictedEndLocation;
        Size predictedEndTranslation;
        double time = 0;
    };

    double minimumDistance = 10;
    CoordinateSpace coordinateSpace = CoordinateSpace::local;
    std::function<void(const Value&)> changed = {};
    std::function<void(const Value&)> ended = {};

    DragGesture onChanged(std::function<void(const Value&)> action) const {
        DragGesture g = *this;
        g.changed = std::move(action);
        return g;
    }
    DragGesture onEnded(std::function<void(const Value&)> action) const {
        DragGesture g = *this;
        g.ended = std::move(action);
        return g;
    }
};

// A press held for `minimumDuration` seconds without moving more than `maximumDistance`.
struct LongPressGesture {
    double minimumDuration = 0.5;
    double maximumDistance = 10;
    std::function<void()> ended = {};

    LongPressGesture onEnded(std::function<void()> action) const {
        LongPressGesture g = *this;
        g.ended = std::move(action);
        return g;
    }
};

// `count` taps in a row, each released within a short distance of where it went down.
struct TapGesture {
    int count = 1;
    std::function<void()> ended = {};
};

}  // namespace platform::view
