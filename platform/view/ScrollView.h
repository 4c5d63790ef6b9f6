#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/view/View.h"

namespace platform::view {

enum class ScrollAxes : unsigned { horizontal = 1, vertical = 2, both = 3 };

// Content larger than the view, moved by dragging along the axes. The content is offered no
// length along a scrolling axis (it takes its ideal length) and the view's length across it.
// Dragging past an end resists; letting go settles inside the content. Pulled down past
// `kRefreshDistance`, a `.refreshable` action runs. The mouse wheel moves it by steps
// (`scrolling::wheelStep`), a touchpad by its points and, once the fingers leave, on at their
// speed, slowing down; the innermost scroll view under the pointer that can scroll the way the
// input goes takes it (see PointerInput::scroll).
View ScrollView(View content);
View ScrollView(ScrollAxes axes, bool showsIndicators, View content);

// A column as tall as its content while that fits, scrolled like a scroll view once it does not:
// the content is offered the view's own size (a spacer in it still takes the room left), and the
// view takes no more height than the content asks for or it is offered. It takes the wheel and
// drags only while its content is longer than the view, and leaves a pull down at its top to the
// views around it (a sheet's pull). What sheets, alerts and dialogs present is held in one, so
// that content taller than the window stays inside it and scrolls.
View FittedScrollView(View content);

class Node;

namespace scrolling {
inline constexpr double kRefreshDistance = 60;
// How far one step of the mouse wheel moves a scroll view `length` points long along the axis,
// as desktop scroll views do: the length to the power 2/3, so a long page moves further per
// step than a short strip (about 90 points for a phone's page, 54 for a 400-point strip).
double wheelStep(double length);
// The offsets of the scroll views of a navigation page, kept from when a page was pushed over
// it: a scroll view built anew at the same place in the page (its content reloaded as the page
// shows again) takes up its offset again, and reaches it as its content grows long enough. The
// page puts one in its environment; scrolling a kept view keeps its new offset.
class KeptOffsets {
  public:
    void keep(const std::string& place, Point offset) { offsets_[place] = offset; }
    void update(const std::string& place, Point offset) {
        if (auto it = offsets_.find(place); it != offsets_.end()) it->second = offset;
    }
    std::optional<Point> take(const std::string& place) {
        auto it = offsets_.find(place);
        if (it == offsets_.end()) return std::nullopt;
        const Point offset = it->second;
        offsets_.erase(it);
        return offset;
    }

  private:
    std::unordered_map<std::string, Point> offsets_;
};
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
