#pragma once

#include <memory>

#include "platform/view/Element.h"
#include "platform/view/View.h"

namespace platform::view {

class Node;

// How a list's rows take the pointer: a row whose one control is a button takes a tap anywhere
// on the row,
// and a row dragged by its move handle lands on the row under the pointer.
namespace list_rows {

// Marks the row's own content inside the list's styling of it (padding, frame, separator).
View content(std::shared_ptr<const Element> row);
// The list's whole row: a tap on it that no control of the row takes goes to the row's button,
// when the row holds one button (or link) and no other view that takes a tap: beside its icon,
// texts and spacers, a click anywhere on the row presses it.
View wholeRowTaps(View line);
// A control that takes taps on its own frame alone, in a row as anywhere (a toggle's switch, not
// its label): a row that holds it has no button of its own.
View ownFrameControl(View control);

// The list's whole row (its ground and separator included) that `rowContent` lies in; null
// outside a list.
const Node* rowOf(const Node& rowContent);
// The position among `count` sibling rows, the row at `index` being the one `rowContent` lies
// in, of the row under the window point `y` (the first or the last past either end).
int rowUnder(const Node& rowContent, int index, int count, double y);

}  // namespace list_rows

}  // namespace platform::view
