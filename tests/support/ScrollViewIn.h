#pragma once

#include "platform/view/Node.h"

namespace testing_support {

// The scroll view that a node shows through its modifiers (an identified scroll view's node is
// the identifier's), or null.
inline const platform::view::Node* scrollViewIn(const platform::view::Node* node) {
    if (!node || node->element().typeName() == "ScrollView") return node;
    return node->children().empty() ? nullptr : scrollViewIn(node->children()[0].get());
}

}  // namespace testing_support
