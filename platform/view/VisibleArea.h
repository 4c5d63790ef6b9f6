#pragma once

#include <memory>
#include <optional>

#include "platform/view/Geometry.h"

namespace platform::view {

class Node;

namespace scrolling {
// A view inside a scroll view that follows what of the content is on show (a lazy cell): told
// the visible area each time the scroll view is placed or its content moves.
class VisibleAreaWatcher {
  public:
    virtual ~VisibleAreaWatcher() = default;
    // `area`: the content in view, in the frames' coordinates (before the content is moved);
    // `placing`: told as the scroll view is placed, in a layout pass (else as an input moved it).
    virtual void visibleAreaChanged(const Rect& area, bool placing) = 0;
};
// Tells `watcher` the visible area of the nearest scroll view around `node` from now on, for as
// long as the watcher lives; returns the area now, or nothing when `node` is in no scroll view.
std::optional<Rect> watchVisibleArea(const Node& node, const std::shared_ptr<VisibleAreaWatcher>& watcher);
// The visible area of the nearest scroll view around `node` now, or nothing outside any.
std::optional<Rect> visibleArea(const Node& node);
}  // namespace scrolling

}  // namespace platform::view
