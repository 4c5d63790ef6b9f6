#pragma once

#include "platform/view/View.h"

namespace platform::view {

// A view of a long scroll view's content built only when it comes near the part on show: until
// it comes within a viewport's length of the visible area it is an empty space `height` points
// tall and as wide as offered, and once built it stays. Scrolled further than that away again,
// the pixels kept of its drawing are let go (it draws them anew if it comes back). Outside any
// scroll view it is built at once. Placed for the first time, only a cell on show is built; the
// ones within reach ahead come one a layout pass, as they do while the content moves. `height` must be the
// height the content takes, so nothing moves when it is built (a card of a fixed height in a grid).
View LazyCell(double height, View content);

}  // namespace platform::view
