#pragma once

#include <optional>
#include <string>

#include "platform/sensors/GeocoderBackend.h"

namespace platform::sensors {

// What NominatimGeocoderBackend asks of geocode-glib's Nominatim client, which lives in its own
// service module (stratovane-geocode) loaded by the first lookup. The module knows nothing of
// the rest of the platform: the backend hands it the reader of a reply's locality.
class NominatimClient {
  public:
    // The locality of a reply's JSON text, when it names one.
    using LocalityReader = std::optional<std::string> (*)(const std::string& json);

    virtual ~NominatimClient() = default;
    // One reverse lookup at `baseUrl` (without "/reverse") on the GLib main context; the
    // completion runs once, unless the request is dropped first.
    virtual GeocoderBackend::Request reverse(const std::string& baseUrl, double latitude, double longitude,
                                             LocalityReader locality,
                                             GeocoderBackend::Completion completion) const = 0;
};

// The module's one entry: extern "C" const NominatimClient* stratovane_nominatim_client(), the one object of
// the service.

}  // namespace platform::sensors
