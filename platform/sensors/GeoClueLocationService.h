#pragma once

#include <gio/gio.h>

#include <memory>

#include "platform/sensors/GeoClue.h"
#include "platform/sensors/LocationService.h"

namespace platform::sensors {

// The system's location service, GeoClue 2, through libgeoclue's simple client on the GLib main
// context, in its own service module (see GeoClue.h) loaded by the first request. Not
// determined until the first request; the request starts the client for the app's desktop id
// at exact accuracy with GeoClue's thresholds at 0 (its distance threshold is whole metres;
// clients filter finer themselves). Then: authorised when in use once the client runs, denied
// on GeoClue's access-denied error, restricted when there is no GeoClue service (or no system
// bus, or no module). Every new location of the client is one fix.
class GeoClueLocationService final : public LocationService {
  public:
    GeoClueLocationService();
    ~GeoClueLocationService() override;

    void requestWhenInUseAuthorization() override;

    // The status an error of the client's start gives.
    static AuthorizationStatus statusForStartError(const GError* error);

  private:
    std::unique_ptr<GeoClue::Client> client_;
    bool started_ = false;
};

}  // namespace platform::sensors
