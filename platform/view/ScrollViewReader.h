#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/view/Geometry.h"
#include "platform/view/Identity.h"
#include "platform/view/View.h"

namespace platform::view {

class Node;

// Scrolls the scroll views inside a `ScrollViewReader` to the views named with `.id(value)` (or a
// `ForEach` row's element id). A copy stays usable after the render that made it; once the
// reader is gone it does nothing.
class ScrollViewProxy {
  public:
    struct Handle {
        Node* node = nullptr;
    };
    explicit ScrollViewProxy(std::weak_ptr<Handle> reader) : reader_(std::move(reader)) {}

    // Scrolls the innermost scroll view holding the view of `id` so that the anchor point of
    // the view meets the same point of the visible area (`UnitPoint::top()` puts it at the top);
    // without an anchor, by the least distance that shows the whole view. The offset stays inside
    // the content. An id that is not there changes nothing. Under an animation it still jumps.
    template <typename T>
    void scrollTo(const T& id, std::optional<UnitPoint> anchor = std::nullopt) const {
        scrollToIdentity(identityOf(id), anchor);
    }
    void scrollToIdentity(const std::string& identity, std::optional<UnitPoint> anchor) const;

  private:
    std::weak_ptr<Handle> reader_;
};

// Gives its content a proxy that scrolls the scroll views in it:
//
//     ScrollViewReader([](ScrollViewProxy proxy) {
//         return ScrollView(VStack({ForEach(rows, ...), Button("top", [proxy] { proxy.scrollTo(0); })}));
//     })
View ScrollViewReader(std::function<View(ScrollViewProxy)> content);

}  // namespace platform::view
