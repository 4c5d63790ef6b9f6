#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sensors/Fix.h"

typedef struct _GError GError;

namespace platform::sensors {

// What GeoClueLocationService asks of GeoClue 2, which it reaches through its own service
// module (stratovane-geoclue, on libgeoclue) loaded on the first request for the position.
// The module knows nothing of the rest of the platform: it reports through the events given.
class GeoClue {
  public:
    struct Events {
        // The client runs; fixes follow.
        std::function<void()> started = {};
        // The client did not start.
        std::function<void(const GError* error)> failed = {};
        std::function<void(const Fix& fix)> fix = {};
    };
    // A running (or starting) client: dropping it stops it, and no event comes after.
    class Client {
      public:
        virtual ~Client() = default;
    };

    virtual ~GeoClue() = default;
    // Starts libgeoclue's simple client for `desktopId` at exact accuracy, with GeoClue's
    // thresholds at 0, on the GLib main context.
    virtual std::unique_ptr<Client> start(const std::string& desktopId, Events events) const = 0;
};

// The module's one entry: extern "C" const GeoClue* stratovane_geoclue(), the one object of the service.

}  // namespace platform::sensors
