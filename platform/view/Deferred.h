#pragma once

#include <functional>

#include "platform/view/View.h"

namespace platform::view {

// A view whose description is made only when it is built, and again each time the view around
// it is described while it is built. The pages of a pager that have not come on screen cost the
// closure alone until then. `describe` runs during the render pass, like a body: it captures
// the view state by reference and the inputs by value.
View Deferred(std::function<View()> describe);

}  // namespace platform::view
