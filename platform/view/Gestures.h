#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/view/Geometry.h"

namespace platform::view {

// How a gesture attached with a modifier competes with the gestures inside its view: normally
// the innermost wins; a high-priority one wins over those inside; a simultaneous one runs
// alongside the one that wins.
enum class GesturePriority { normal, high, simultaneous };

// Which gestures a gesture modifier leaves on: its own, those of the views inside, both (all,
// the default) or neither.
enum class GestureMask { none, gesture, subviews, all };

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
    // When set, locations are measured from the top leading corner of the enclosing view named
    // so with `.coordinateSpace(name)` (instead of `coordinateSpace`).
    std::string coordinateSpaceName = {};
    // When set, the drag begins only if the movement is mostly along this axis; otherwise an
    // enclosing drag (a scroll view's) may take it.
    std::optional<Axis> axis = std::nullopt;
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
// `ended` is told where the pointer is then (in root coordinates).
struct LongPressGesture {
    double minimumDuration = 0.5;
    double maximumDistance = 10;
    std::function<void(Point)> ended = {};

    LongPressGesture onEnded(std::function<void()> action) const {
        LongPressGesture g = *this;
        g.ended = [action = std::move(action)](Point) { action(); };
        return g;
    }
};

// A pinch (two fingers, or the touchpad's zoom gesture): the spread of the fingers since it began,
// as a factor (2: twice as far apart), about the point between them where it began.
struct MagnificationGesture {
    struct Value {
        double magnification = 1;
        Point location;
    };
    std::function<void(const Value&)> changed = {};
    std::function<void(const Value&)> ended = {};

    MagnificationGesture onChanged(std::function<void(const Value&)> action) const {
        MagnificationGesture g = *this;
        g.changed = std::move(action);
        return g;
    }
    MagnificationGesture onEnded(std::function<void(const Value&)> action) const {
        MagnificationGesture g = *this;
        g.ended = std::move(action);
        return g;
    }
};

// How scroll input measures its movement: a mouse wheel's steps (clicks), or a touchpad's
// points, which follow the fingers.
enum class ScrollUnit { wheelSteps, points };

// One event of scroll input over a view (root coordinates): a positive height moves the content
// up (the wheel turned towards the user, two fingers moved up with natural scrolling).
struct ScrollInput {
    Size delta;
    ScrollUnit unit = ScrollUnit::wheelSteps;
    Point location;
    // A later part of a touchpad's movement whose start the view took: it takes this part
    // whichever way it goes, moving along the axes it scrolls.
    bool underWay = false;
};

// Turns of the mouse wheel (or a two-finger scroll) over the view, in wheel steps (a touchpad's
// points count as a step every `kPointsPerStep`): a positive height turns towards the user (the
// content would move up), at the pointer's location. It takes every turn over it; scroll views
// inside it take the turns they can scroll by first.
struct ScrollWheelGesture {
    static constexpr double kPointsPerStep = 20;
    struct Value {
        Size delta;
        Point location;
    };
    std::function<void(const Value&)> changed = {};

    ScrollWheelGesture onChanged(std::function<void(const Value&)> action) const {
        ScrollWheelGesture g = *this;
        g.changed = std::move(action);
        return g;
    }
};

// `count` taps in a row, each released within a short distance of where it went down.
struct TapGesture {
    int count = 1;
    std::function<void()> ended = {};
};

}  // namespace platform::view
