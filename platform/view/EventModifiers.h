#pragma once

#include <functional>
#include <memory>

#include "platform/observe/AnyCancellable.h"
#include "platform/observe/Published.h"
#include "platform/view/Node.h"
#include "platform/view/View.h"

namespace platform::view::detail {

// Remembers the value of the previous render and runs the action, after the render, when the
// new value differs.
template <typename T>
class OnChangeElement final : public ModifierElement {
  public:
    OnChangeElement(std::shared_ptr<const Element> content, T value, std::function<void(const T&)> action)
        : ModifierElement(std::move(content)), value_(std::move(value)), action_(std::move(action)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            node.setStorage(std::make_unique<Storage>(value_));
        } else if (auto* storage = node.storage<Storage>(); !(storage->previous == value_)) {
            storage->previous = value_;
            node.runAfterRender([action = action_, value = value_] { action(value); });
        }
        ModifierElement::build(node, mounting);
    }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    struct Storage final : NodeStorage {
        explicit Storage(T v) : previous(std::move(v)) {}
        T previous;
    };
    T value_;
    std::function<void(const T&)> action_;
};

// Subscribes to a publisher while the node lives; the latest action receives the values (only
// while the node is shown in the window, when `whileShown`).
template <typename P>
class OnReceiveElement final : public ModifierElement {
  public:
    using Value = typename P::Output;
    OnReceiveElement(std::shared_ptr<const Element> content, std::shared_ptr<P> publisher,
                     std::function<void(const Value&)> action, bool whileShown = false)
        : ModifierElement(std::move(content)),
          publisher_(std::move(publisher)),
          action_(std::move(action)),
          whileShown_(whileShown) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto* storage = node.storage<Storage>();
        storage->receiver->action = action_;
        // The receiver goes with the node's storage, so the node outlives every delivery.
        storage->receiver->shownNode = whileShown_ ? &node : nullptr;
        if (storage->publisher != publisher_.get()) {
            storage->publisher = publisher_.get();
            // Subscribing may deliver a value at once; it runs after the render, not inside it.
            std::weak_ptr<Receiver> weak = storage->receiver;
            node.runAfterRender([weak, publisher = publisher_] {
                auto receiver = weak.lock();
                if (!receiver) return;
                std::weak_ptr<Receiver> inner = receiver;
                receiver->subscription = publisher->sink([inner](const Value& value) {
                    auto r = inner.lock();
                    if (!r || !r->action) return;
                    if (r->shownNode && !r->shownNode->isShown()) {
                        // Kept until the view is in sight again; a later value takes its place.
                        r->shownNode->runWhenShown([inner, value] {
                            if (auto again = inner.lock(); again && again->action) again->action(value);
                        });
                        return;
                    }
                    r->action(value);
                });
            });
        }
        ModifierElement::build(node, mounting);
    }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    struct Receiver {
        std::function<void(const Value&)> action;
        const Node* shownNode = nullptr;
        observe::AnyCancellable subscription;
    };
    struct Storage final : NodeStorage {
        std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
        const void* publisher = nullptr;
    };
    std::shared_ptr<P> publisher_;
    std::function<void(const Value&)> action_;
    bool whileShown_;
};

}  // namespace platform::view::detail

namespace platform::view {

template <typename T>
View View::onChange(const T& value, std::function<void(const std::type_identity_t<T>&)> action) const {
    return View(std::make_shared<detail::OnChangeElement<T>>(element_, value, std::move(action)));
}

template <typename P>
View View::onReceive(std::shared_ptr<P> publisher,
                     std::function<void(const typename P::Output&)> action) const {
    return View(
        std::make_shared<detail::OnReceiveElement<P>>(element_, std::move(publisher), std::move(action)));
}

template <typename P>
View View::onReceiveWhileShown(std::shared_ptr<P> publisher,
                               std::function<void(const typename P::Output&)> action) const {
    return View(std::make_shared<detail::OnReceiveElement<P>>(element_, std::move(publisher),
                                                              std::move(action), true));
}

template <typename M, typename Owner, typename T>
requires std::derived_from<M, Owner> View
View::onReceive(std::shared_ptr<M> model, observe::Published<T> Owner::*field,
                std::function<void(const std::type_identity_t<T>&)> action)
const {
    // The field's publisher, owned by the model.
    observe::Publisher<T>& publisher = (*model).*field;
    return onReceive(std::shared_ptr<observe::Publisher<T>>(std::move(model), &publisher), std::move(action));
}

template <typename P>
requires std::derived_from<P, observe::Publisher<typename P::Output>> View
View::onReceive(P& publisher, std::function<void(const typename P::Output&)> action)
const {
    // Refers to the publisher without owning it: it outlives the view.
    return onReceive(std::shared_ptr<P>(std::shared_ptr<void>(), &publisher), std::move(action));
}

}  // namespace platform::view
