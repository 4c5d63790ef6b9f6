#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Identity.h"
#include "platform/view/View.h"

namespace platform::view {

namespace detail {

// Contributes its children to the parent's list, each under its own identity.
class GroupElement final : public Element {
  public:
    explicit GroupElement(std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items)
        : items_(std::move(items)) {}
    void appendEntries(std::vector<ChildEntry>& out, const std::string& key,
                       const std::shared_ptr<const Element>&) const override {
        for (const auto& [identity, element] : items_)
            element->appendEntries(out, key + "/" + identity, element);
    }
    void build(Node& node, bool) const override;
    std::string typeName() const override { return "Group"; }

  private:
    std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items_;
};

}  // namespace detail

// Views that take their places in the parent container, as if written there one by one.
View Group(std::vector<View> children);
// Nothing: takes no place in a stack and draws nothing.
View EmptyView();
// One of two views. The branches have their own identities: switching branch replaces the
// view and resets its state, even when both branches are of the same kind.
View If(bool condition, View then, View otherwise = EmptyView());

// One view per element of `data`, identified by the element's id (its `id` member, or the
// element itself when it is a number or a string), so a view keeps its state when the
// elements move.
template <typename Range, typename Content>
View ForEach(const Range& data, Content content) {
    std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items;
    for (const auto& item : data) items.emplace_back(identityOf(item), View(content(item)).element());
    return View(std::make_shared<detail::GroupElement>(std::move(items)));
}

// As above, with the identity given by `id(element)`.
template <typename Range, typename Id, typename Content>
View ForEach(const Range& data, Id id, Content content) {
    std::vector<std::pair<std::string, std::shared_ptr<const Element>>> items;
    for (const auto& item : data)
        items.emplace_back(identityOf(std::invoke(id, item)), View(content(item)).element());
    return View(std::make_shared<detail::GroupElement>(std::move(items)));
}

}  // namespace platform::view
