#pragma once

#include <memory>
#include <optional>

#include "platform/view/Node.h"
#include "platform/view/View.h"

namespace platform::view::detail {

// Builds its content under a transaction with its animation when the watched value changed
// since the previous render.
template <typename T>
class ValueAnimationElement final : public ModifierElement {
  public:
    ValueAnimationElement(std::shared_ptr<const Element> content, std::optional<Animation> animation, T value)
        : ModifierElement(std::move(content)), animation_(std::move(animation)), value_(std::move(value)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            node.setStorage(std::make_unique<Storage>(value_));
            ModifierElement::build(node, mounting);
            return;
        }
        auto* storage = node.storage<Storage>();
        if (storage->previous == value_) {
            ModifierElement::build(node, mounting);
            return;
        }
        storage->previous = value_;
        Transaction::with(Transaction{animation_}, [&] { ModifierElement::build(node, mounting); });
    }
    std::string typeName() const override { return "Animation"; }

  private:
    struct Storage final : NodeStorage {
        explicit Storage(T v) : previous(std::move(v)) {}
        T previous;
    };
    std::optional<Animation> animation_;
    T value_;
};

}  // namespace platform::view::detail

namespace platform::view {

template <typename T>
View View::animation(std::optional<Animation> animation, const T& value) const {
    return View(std::make_shared<detail::ValueAnimationElement<T>>(element_, std::move(animation), value));
}

}  // namespace platform::view
