#pragma once

#include <functional>

#include "platform/view/View.h"

namespace platform::view {

enum class ScrollAxes : unsigned { horizontal = 1, vertical = 2, both = 3 };

// Content larger than the view, moved by dragging along the axes. The content is offered no
// length along a scrolling axis (it takes its ideal length) and the view's length across it.
// Dragging past an end resists; letting go settles inside the content. Pulled down past
// `kRefreshDistance`, a `.refreshable` action runs.
View ScrollView(View content);
View ScrollView(ScrollAxes axes, bool showsIndicators, View content);

namespace scrolling {
inline constexpr double kRefreshDistance = 60;
}  // namespace scrolling

class Node;
// The scroll offset of a scroll view node (how far its content is moved), for tests.
Point scrollOffsetOf(const Node& scrollView);

}  // namespace platform::view
