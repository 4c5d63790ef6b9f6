#pragma once

#include <functional>

#include "platform/observe/Publisher.h"

namespace platform::observe {

// Announces that an object is about to change. Views holding the object
// re-render; the announcement comes before the change is stored.
class ObjectWillChangePublisher final : public Publisher<Void> {
  public:
    void send() const { subscribers_.send(Void{}); }
    AnyCancellable sink(std::function<void(const Void&)> receive) override {
        return subscribers_.add(std::move(receive));
    }
    AnyCancellable sink(std::function<void()> receive) {
        return subscribers_.add([receive = std::move(receive)](const Void&) { receive(); });
    }

  private:
    SubscriberList<Void> subscribers_;
};

// Base of every observable model. Models are held by shared_ptr and are not
// copied: their published fields refer back to them.
class ObservableObject {
  public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject() = default;

    ObjectWillChangePublisher objectWillChange;
};

}  // namespace platform::observe
