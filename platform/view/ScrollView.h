#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/view/View.h"

namespace platform::view {

enum class ScrollAxes : unsigned { horizontal = 1, vertical = 2, both = 3 };

// Content larger than the view, moved by dragging along the axes. The content is offered no
// length along a scrolling axis (it takes its ideal length) and the view's length across it.
// Dragging past an end resists; letting go settles inside the content. Pulled down past
// `kRefreshDistance`, a `.refreshable` action runs.
View ScrollView(View content);
View ScrollView(ScrollAxes axes, bool showsIndicators, View content);

class Node;

namespace scrolling {
inline constexpr double kRefreshDistance = 60;
// Whether a child's key names an identity given with `.id(value)` or by a `ForEach` row.
bool keyNames(const std::string& key, const std::string& identity);
// Asks a scroll view node to bring the view of an identity inside it into view at the next
// layout (see `ScrollViewProxy::scrollTo`). False when the node is no scroll view.
bool requestScrollTo(Node& scrollView, std::string identity, std::optional<UnitPoint> anchor);
}  // namespace scrolling

// The scroll offset of a scroll view node (how far its content is moved), for tests.
Point scrollOffsetOf(const Node& scrollView);
// Moves a scroll view node's content to an offset, kept inside the content at the next layout.
void setScrollOffset(Node& scrollView, Point offset);

}  // namespace platform::view
