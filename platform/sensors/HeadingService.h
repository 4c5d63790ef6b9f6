#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sensors/Heading.h"

namespace platform::sensors {

// The process's one compass. The sensor is claimed while anyone observes it and released when
// the last observer goes. Forms: SensorProxyHeadingService (iio-sensor-proxy's compass),
// SimulatedHeadingService (a compass lying still), FakeHeadingService (scripted by tests);
// `shared()` makes the one the SENSORS setting names unless a test installed its own.
// Readings reach observers from the main queue.
class HeadingService : public std::enable_shared_from_this<HeadingService> {
  public:
    using Observer = std::function<void(const Heading&)>;
    using Token = std::shared_ptr<void>;

    virtual ~HeadingService() = default;

    // Whether the device has a compass at all.
    virtual bool available() const = 0;

    // The observer hears every reading until the token is dropped, starting with the latest one
    // when the compass is already in use. Call on a service held by a shared_ptr.
    Token observe(Observer observer);

    static std::shared_ptr<HeadingService> shared();
    static void install(std::shared_ptr<HeadingService> service);

  protected:
    virtual void claim() = 0;
    virtual void release() = 0;
    void deliver(const Heading& heading);

  private:
    struct Entry;
    void dropped();
    std::vector<std::weak_ptr<Observer>> observers_;
    int active_ = 0;
    std::optional<Heading> latest_;  // while the compass is claimed
};

}  // namespace platform::sensors
