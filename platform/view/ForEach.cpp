#include "platform/view/ForEach.h"

#include "platform/view/Node.h"

namespace platform::view {

namespace detail {
// A group that ends up as a node of its own (the body of a component, the content of a
// modifier) holds its children there.
void GroupElement::build(Node& node, bool) const {
    std::vector<ChildEntry> entries;
    for (const auto& [identity, element] : items_) element->appendEntries(entries, identity, element);
    node.reconcileChildren(std::move(entries));
}
}  // namespace detail

View Group(std::vector<View> children) {
    std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items;
    for (std::size_t i = 0; i < children.size(); ++i)
        items.emplace_back(std::to_string(i), children[i].element());
    return View(std::make_shared<detail::GroupElement>(std::move(items)));
}

View EmptyView() {
    return Group({});
}

View If(bool condition, View then, View otherwise) {
    std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items;
    items.emplace_back(condition ? "then" : "else", condition ? then.element() : otherwise.element());
    return View(std::make_shared<detail::GroupElement>(std::move(items)));
}

}  // namespace platform::view
