// Tags and tab items: what names a view among the choices of a tab view or a picker.
#include "platform/view/TagElement.h"

#include "platform/view/View.h"

namespace platform::view {

std::optional<std::string> tagOf(const Element& element) {
    if (const auto* tag = findInModifierChain<TagElement>(element)) return tag->identity();
    return std::nullopt;
}

std::any tagValueOf(const Element& element) {
    if (const auto* tag = findInModifierChain<TagElement>(element)) return tag->value();
    return {};
}

std::shared_ptr<const Element> tabItemOf(const Element& element) {
    if (const auto* item = findInModifierChain<TabItemElement>(element)) return item->item();
    return nullptr;
}

View View::tagged(std::string identity, std::any value) const {
    return View(std::make_shared<TagElement>(element_, std::move(identity), std::move(value)));
}
View View::tabItem(View item) const {
    return View(std::make_shared<TabItemElement>(element_, item.element()));
}

}  // namespace platform::view
