// Views described when they are built.
#include "platform/view/Deferred.h"

#include "platform/view/Component.h"

namespace platform::view {

namespace {

// A closure has no comparison: described again, the view always runs it.
struct DeferredView {
    std::function<View()> describe;
    View body() const { return describe(); }
};

}  // namespace

View Deferred(std::function<View()> describe) {
    return View(DeferredView{std::move(describe)});
}

}  // namespace platform::view
