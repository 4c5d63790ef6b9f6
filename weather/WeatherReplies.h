#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "weather/Current.h"
#include "weather/Forecast.h"
#include "weather/Location.h"
#include "weather/SearchLocationResponse.h"
#include "weather/StratovaneAstroAstro.h"
#include "weather/StratovaneAstroDaysAstro.h"
#include "weather/WeatherApiCurrentCurrent.h"
#include "weather/WeatherApiCurrentLocation.h"

// The reply bodies of the weather service client turned into what its
// completions receive. Each gives nothing when the body does not decode as
// the expected record or list (one bad value anywhere fails the whole reply),
// but for the forecast service's lists, which are judged place by place: a
// place whose element does not decode (the service's error object for a
// place it cannot answer) gets empty records in its slot (`Current::empty()`,
// no days, a `Location` with nothing set), and the other places come whole.
class WeatherReplies {
  public:
    struct CurrentArr {
        std::vector<Current> current;
        std::vector<Location> location;
    };
    struct ForecastArr {
        std::vector<Current> current;
        std::vector<Forecast> forecast;
        std::vector<Location> location;
    };
    // One slot per requested place; a slot is empty when the reply had no
    // entry for that place.
    struct AirQuality {
        std::vector<std::optional<WeatherApiCurrentLocation>> location;
        std::vector<std::optional<WeatherApiCurrentCurrent>> current;
    };

    static std::optional<Current> current(std::string_view body);
    // One place's reply; several places' replies (a JSON array, in place order).
    static std::optional<CurrentArr> currentArr(std::string_view body);
    static std::optional<CurrentArr> currentArrMulti(std::string_view body);
    static std::optional<ForecastArr> forecastArr(std::string_view body);
    static std::optional<ForecastArr> forecastArrMulti(std::string_view body);
    static std::optional<AirQuality> weatherApiCurrent(std::string_view body);
    // Entries put back in request order by `custom_id` ("1" is the first of
    // `placeCount` places); where two share an id the first one counts.
    static std::optional<AirQuality> weatherApiCurrentBulk(std::string_view body, std::size_t placeCount);
    static std::optional<std::vector<StratovaneAstroAstro>> astro(std::string_view body);
    static std::optional<StratovaneAstroDays> astroDays(std::string_view body);
    static std::optional<SearchLocationResponse> searchLocation(std::string_view body);

    // The days in ascending `date_epoch`, each once; days without one are left out.
    static std::vector<ForecastDay> sortedDays(const std::vector<ForecastDay>& days);
};
