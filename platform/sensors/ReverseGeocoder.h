#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sensors/GeocoderBackend.h"
#include "platform/sensors/Placemark.h"

namespace platform::sensors {

// Turns coordinates into places, through the shared GeocoderBackend.
//
// The geocoding service allows one request a second from the app, so the geocoders of the
// process take turns: a lookup leaves at once when the last one left at least kMinimumInterval
// seconds ago, else it waits its turn. While a lookup of this geocoder waits, a newer one takes
// its place: the waiting one is dropped and its completion never runs (the newest coordinate
// wins). Completions run on the main thread; destroying the geocoder cancels its lookups.
class ReverseGeocoder {
  public:
    using Completion = std::function<void(std::optional<std::vector<Placemark>> placemarks,
                                          std::optional<std::string> error)>;

    static constexpr double kMinimumInterval = 1.0;

    ReverseGeocoder();
    ~ReverseGeocoder();
    ReverseGeocoder(const ReverseGeocoder&) = delete;
    ReverseGeocoder& operator=(const ReverseGeocoder&) = delete;

    void reverseGeocodeLocation(double latitude, double longitude, Completion completion);

    struct Lookup;

  private:
    std::shared_ptr<Lookup> waiting_;
    std::vector<std::shared_ptr<Lookup>> sent_;
};

}  // namespace platform::sensors
