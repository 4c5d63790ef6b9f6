#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sensors/Fix.h"
#include "platform/sensors/LocationClient.h"
#include "platform/sensors/ReverseGeocoder.h"

// The widget extension's own follower of the device position: whether widgets may use it,
// the last position and the locality name of the last position whose geocoding succeeded. It
// asks for new timelines of every widget when created, at every change of the authorisation,
// and once when the first position comes (timelines built before it had none to show).
//
// Made and called back on the main thread; the timeline work reads `location`, `city` and the
// authorisation from its worker thread: those are kept under a lock, and every read gives a
// whole value.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
  public:
    static std::shared_ptr<LocationManager> make();
    virtual ~LocationManager() = default;

    virtual std::optional<std::int32_t> locationStatus() const;
    virtual std::optional<platform::sensors::Fix> location() const;
    virtual std::string city() const;
    // "unknown", "notDetermined", "restricted", "denied", "authorizedAlways", "authorizedWhenInUse".
    virtual std::string statusString() const;
    // Authorised always or when in use (3 or 4).
    virtual bool isAuthorizedForWidgetUpdates() const;

    virtual void didUpdateLocations(const std::vector<platform::sensors::Fix>& locations);
    virtual void didFail(const std::string& error);
    virtual void didChangeAuthorization(std::int32_t status);

    // The word of a raw status.
    static std::string statusWord(std::optional<std::int32_t> status);

  protected:
    LocationManager() = default;

  private:
    void start();
    void reverseGeocode(const platform::sensors::Fix& fix);

    std::unique_ptr<platform::sensors::LocationClient> locationManager_;
    mutable std::mutex mutex_;
    std::optional<std::int32_t> locationStatus_;
    std::optional<platform::sensors::Fix> location_;
    std::string city_;
    bool firstFixSeen_ = false;
    std::vector<std::shared_ptr<platform::sensors::ReverseGeocoder>> geocoders_;
};
