#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/observe/AnyCancellable.h"

namespace platform::observe {

// The payload of publishers that announce without a value.
struct Void {
    friend bool operator==(Void, Void) { return true; }
};

// Something that delivers values to subscribers on the main thread.
template <typename T>
class Publisher {
  public:
    using Output = T;
    virtual ~Publisher() = default;
    virtual AnyCancellable sink(std::function<void(const T&)> receive) = 0;
};

// The subscribers of one publisher. Sending works on a snapshot, so a handler
// may subscribe or cancel (itself or another) while a value is delivered; a
// subscription cancelled during a delivery receives nothing more. The list
// outlives its publisher as long as handles refer to it.
template <typename T>
class SubscriberList {
  public:
    AnyCancellable add(std::function<void(const T&)> receive) {
        auto slot = std::make_shared<Slot>(Slot{true, std::move(receive)});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        return AnyCancellable([weakState, slot] {
            slot->alive = false;
            if (auto state = weakState.lock()) std::erase(state->slots, slot);
        });
    }

    void send(const T& value) const {
        auto snapshot = state_->slots;
        for (const auto& slot : snapshot)
            if (slot->alive) slot->receive(value);
    }

    std::size_t count() const { return state_->slots.size(); }

  private:
    struct Slot {
        bool alive;
        std::function<void(const T&)> receive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Delivers each value sent to the subscribers present at that moment.
template <typename T>
class PassthroughSubject : public Publisher<T> {
  public:
    void send(const T& value) const { subscribers_.send(value); }
    AnyCancellable sink(std::function<void(const T&)> receive) override {
        return subscribers_.add(std::move(receive));
    }
    std::size_t subscriberCount() const { return subscribers_.count(); }

  private:
    SubscriberList<T> subscribers_;
};

// Holds a value; a new subscriber receives it at once, then every later send.
template <typename T>
class CurrentValueSubject : public Publisher<T> {
  public:
    explicit CurrentValueSubject(T value) : value_(std::move(value)) {}
    const T& value() const { return value_; }
    void send(T value) {
        value_ = std::move(value);
        subscribers_.send(value_);
    }
    AnyCancellable sink(std::function<void(const T&)> receive) override {
        receive(value_);
        return subscribers_.add(std::move(receive));
    }

  private:
    T value_;
    SubscriberList<T> subscribers_;
};

}  // namespace platform::observe
