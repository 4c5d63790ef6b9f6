#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

// Row offsets, ascending.
using IndexSet = std::vector<int>;

// Moves the elements at `source` so that they sit, in their order, before the element that was
// at `destination` (or at the end when `destination` is the count): the rule of list moves. A
// row dragged from 0 to below row 2 gives source {0}, destination 3.
template <typename T>
void moveElements(std::vector<T>& items, const IndexSet& source, int destination) {
    std::vector<T> moved;
    int before = 0;
    for (int i : source) {
        if (i < 0 || i >= int(items.size())) continue;
        moved.push_back(items[std::size_t(i)]);
        if (i < destination) ++before;
    }
    for (auto it = source.rbegin(); it != source.rend(); ++it)
        if (*it >= 0 && *it < int(items.size())) items.erase(items.begin() + *it);
    const int at = std::clamp(destination - before, 0, int(items.size()));
    items.insert(items.begin() + at, moved.begin(), moved.end());
}
// Removes the elements at `offsets`.
template <typename T>
void removeElements(std::vector<T>& items, const IndexSet& offsets) {
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
        if (*it >= 0 && *it < int(items.size())) items.erase(items.begin() + *it);
}

enum class ListStyle { automatic, plain, grouped, insetGrouped };
// A section header in the list's small grey capitals, or (increased) larger, in the primary colour.
enum class Prominence { standard, increased };

// Rows in a scrolling column, with separators; `Section`s group them under headers and above
// footers. Rows are drawn on the system's grouped background colours of the appearance (white
// or dark grey on light grey or black), or on their own `.listRowBackground(...)`.
// `ForEach(...).onDelete(...)` rows delete by a swipe to the left (or, in edit mode, with their delete
// control); `.onMove(...)` rows move by their handle in edit mode.
View List(View content);
View List(std::vector<View> rows);
View Section(View content);
View Section(View header, View content, View footer = View());
// A list in the inset grouped style, for settings.
View Form(std::vector<View> content);

// Whether the rows in a list are being edited; the navigation page, or the list, holds it.
class EditMode : public observe::ObservableObject {
  public:
    observe::Published<bool> isEditing{this, false};
};
// A button that turns edit mode on ("Edit") and off ("Done").
View EditButton();

// The edit mode above a view, or null.
std::shared_ptr<EditMode> editModeOf(const EnvironmentValues& environment);

namespace list {
inline constexpr double kRowMinHeight = 44;
// How far a row must be swiped, as a part of its width, to delete without a tap.
inline constexpr double kFullSwipeFraction = 0.5;
inline constexpr const char* kDeleteButtonIdentifier = "row.delete";
inline constexpr const char* kDeleteControlIdentifier = "row.deleteControl";
inline constexpr const char* kReorderHandleIdentifier = "row.reorder";
inline constexpr const char* kRowIdentifier = "list.row";
}  // namespace list

}  // namespace platform::view
