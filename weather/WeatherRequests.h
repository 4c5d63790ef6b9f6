#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/net/URLRequest.h"

// The requests of the weather service client, built from the build settings
// (service base addresses and keys). Every query value is percent-encoded, so
// no text a caller passes (a search text, a coordinate) can end its value or
// start another parameter. Nothing when the address is not a valid URL.
//
// A place is a list of texts, latitude first and longitude second; both go
// into the request as the caller wrote them.
class WeatherRequests {
  public:
    using Place = std::vector<std::string>;

    // "lat,lon" of one place; "lat1,lon1;lat2,lon2" of several, in order.
    static std::string placeQuery(const Place& place);
    static std::string placeQuery(const std::vector<Place>& places);

    // Air-quality service, "v1/current.json" with aqi=yes, one place.
    static std::optional<platform::net::URLRequest> weatherApiCurrent(const std::string& latitude,
                                                                      const std::string& longitude);
    // The bulk form: a POST with q=bulk and a pretty-printed JSON body that
    // lists the places with "custom_id" "1", "2", ... in order.
    static std::optional<platform::net::URLRequest> weatherApiCurrentBulk(const std::vector<Place>& places);
    static std::string weatherApiCurrentBulkBody(const std::vector<Place>& places);

    // Forecast service "current" with the query text as given.
    static std::optional<platform::net::URLRequest> current(const std::string& query);
    // Forecast service "forecast", hourly entries every hour.
    static std::optional<platform::net::URLRequest> forecast(const std::string& query, std::int64_t days);
    // Forecast service "autocomplete".
    static std::optional<platform::net::URLRequest> searchLocation(const std::string& text);

    // Backend "api/<version>/astro/index.php": each place's present moment.
    static std::optional<platform::net::URLRequest> astro(const std::string& apiVersion,
                                                          const std::vector<std::string>& utcOffsets,
                                                          const std::vector<Place>& places,
                                                          platform::core::Date now);
    // Backend "api/<version>/astro/days.php": `days` days of one place from `date`.
    static std::optional<platform::net::URLRequest> astroDays(const std::string& apiVersion,
                                                              platform::core::Date date, const Place& place,
                                                              std::int64_t days);

    // The place's wall-clock time at `now`: the instant shifted by the offset
    // (hours, decimal text; unreadable, not finite or beyond 64 bits: 0) and
    // written in UTC as "yyyy-MM-dd HH:mm", on any device.
    static std::string astroDate(const std::string& utcOffset, platform::core::Date now);
    // `date` written in UTC as "yyyy-MM-dd HH:mm".
    static std::string utcDateText(platform::core::Date date);
};
