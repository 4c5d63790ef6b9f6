#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/view/Element.h"

namespace platform::view {

// `.tag(value)`: names a view among the choices of a tab view or a picker. It changes nothing
// of the view itself.
class TagElement final : public ModifierElement {
  public:
    TagElement(std::shared_ptr<const Element> content, std::string identity, std::any value)
        : ModifierElement(std::move(content)), identity_(std::move(identity)), value_(std::move(value)) {}
    const std::string& identity() const { return identity_; }
    const std::any& value() const { return value_; }
    std::string typeName() const override { return "Tag"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    std::string identity_;
    std::any value_;
};

// `.tabItem(label)`: what the tab bar shows for this tab.
class TabItemElement final : public ModifierElement {
  public:
    TabItemElement(std::shared_ptr<const Element> content, std::shared_ptr<const Element> item)
        : ModifierElement(std::move(content)), item_(std::move(item)) {}
    const std::shared_ptr<const Element>& item() const { return item_; }
    std::string typeName() const override { return "TabItem"; }

  private:
    std::shared_ptr<const Element> item_;
};

// The tag of a view, looked for down its chain of modifiers.
std::optional<std::string> tagOf(const Element& element);
// The tag's value, or an empty value when the view has no tag.
std::any tagValueOf(const Element& element);
// The tab item of a view, looked for down its chain of modifiers; null when it has none.
std::shared_ptr<const Element> tabItemOf(const Element& element);

}  // namespace platform::view
