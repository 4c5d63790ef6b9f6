#pragma once

#include <functional>
#include <vector>

namespace platform::observe {

// A subscription handle: the subscription ends when the handle is cancelled
// or dropped. Keep it as long as the handler should run.
class AnyCancellable {
  public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AnyCancellable(AnyCancellable&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    AnyCancellable& operator=(AnyCancellable&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    AnyCancellable(const AnyCancellable&) = delete;
    AnyCancellable& operator=(const AnyCancellable&) = delete;
    ~AnyCancellable() { cancel(); }

    void cancel() {
        if (cancel_) {
            auto cancel = std::move(cancel_);
            cancel_ = nullptr;
            cancel();
        }
    }
    bool isActive() const { return static_cast<bool>(cancel_); }

    // Moves the handle into a bag of subscriptions.
    void store(std::vector<AnyCancellable>& bag) && { bag.push_back(std::move(*this)); }

  private:
    std::function<void()> cancel_;
};

}  // namespace platform::observe
