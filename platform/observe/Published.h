#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Publisher.h"

namespace platform::observe {

// A published field of an observable model, with the platform's timing:
//   1. an assignment (also of an equal value) first emits the owner's
//      `objectWillChange`,
//   2. then delivers the new value to the field's own subscribers,
//   3. and only then stores it, so a subscriber that reads the field inside
//      its handler still sees the old value.
// A new subscriber receives the current value at once. When a subscriber
// assigns the field again while a value is being delivered, the inner
// assignment is the one that stays.
//
//     class Signals : public ObservableObject {
//     public:
//         Published<bool> moveToDashboard{this, false};
//     };
template <typename T>
class Published final : public Publisher<T> {
  public:
    explicit Published(ObservableObject* owner, T initial = T{})
        : owner_(owner), value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    operator const T&() const { return value_; }

    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    void set(T value) {
        const auto generation = ++generation_;
        if (owner_) owner_->objectWillChange.send();
        subscribers_.send(value);
        if (generation == generation_) value_ = std::move(value);
    }

    // An in-place change that publishes and stores once, at its end.
    template <typename Change>
    void modify(Change&& change) {
        T copy = value_;
        std::forward<Change>(change)(copy);
        set(std::move(copy));
    }

    AnyCancellable sink(std::function<void(const T&)> receive) override {
        receive(value_);
        return subscribers_.add(std::move(receive));
    }

    Publisher<T>& publisher() { return *this; }

  private:
    ObservableObject* owner_;
    T value_;
    std::uint64_t generation_ = 0;
    SubscriberList<T> subscribers_;
};

}  // namespace platform::observe
