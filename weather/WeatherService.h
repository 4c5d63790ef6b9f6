#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "weather/WeatherReplies.h"

// The app's client of the forecast service (current conditions, forecasts,
// place search), the air-quality service and the backend's sun-and-moon
// operations. Each operation starts one request on the shared URL session and
// calls its completion exactly once:
// - with nothing at once, before returning, when the address is not a valid URL;
// - with nothing on the main queue when the request fails in transport;
// - on the session's delivery thread with the decoded values, or with
//   nothing when the body does not decode (whatever the HTTP status).
// No failure is logged or retried; the client keeps no state but `apiVersion`.
class WeatherService {
  public:
    using Place = std::vector<std::string>;  // latitude text, longitude text
    template <class T>
    using Maybe = std::optional<T>;

    using CurrentCompletion = std::function<void(Maybe<Current>)>;
    using CurrentArrCompletion =
        std::function<void(Maybe<std::vector<Current>>, Maybe<std::vector<Location>>)>;
    using ForecastArrCompletion = std::function<void(
        Maybe<std::vector<Current>>, Maybe<std::vector<Forecast>>, Maybe<std::vector<Location>>)>;
    // One slot per requested place; an empty slot where the reply had no entry for it.
    using WeatherApiCompletion =
        std::function<void(Maybe<std::vector<std::optional<WeatherApiCurrentLocation>>>,
                           Maybe<std::vector<std::optional<WeatherApiCurrentCurrent>>>)>;
    using AstroCompletion = std::function<void(Maybe<std::vector<StratovaneAstroAstro>>)>;
    using AstroDaysCompletion = std::function<void(Maybe<std::vector<StratovaneAstroDaysAstro>>)>;
    using SearchLocationCompletion = std::function<void(Maybe<SearchLocationResponse>)>;

    WeatherService();

    // The API version segment of the backend's sun-and-moon paths.
    std::string apiVersion;

    void getWeatherApiCurrent(const std::string& latitude, const std::string& longitude,
                              WeatherApiCompletion completion) const;
    void getWeatherApiCurrentBulk(const std::vector<Place>& places, WeatherApiCompletion completion) const;
    void getCurrent(const std::string& query, CurrentCompletion completion) const;
    void getCurrentArr(const std::string& latitude, const std::string& longitude,
                       CurrentArrCompletion completion) const;
    void getCurrentArrMulti(const std::vector<Place>& places, CurrentArrCompletion completion) const;
    void getForecastArr(const std::string& latitude, const std::string& longitude, std::int64_t days,
                        ForecastArrCompletion completion) const;
    void getForecastArrMulti(const std::vector<Place>& places, std::int64_t days,
                             ForecastArrCompletion completion) const;
    // The present sun and moon events of each place: the date sent for a place
    // is the present moment on that place's clock (its UTC offset in hours).
    void getAstro(const std::vector<std::string>& utcOffsets, const std::vector<Place>& places,
                  AstroCompletion completion) const;
    // `days` days of one place's events from `date`, which is sent as written in UTC
    // (callers pass the present instant shifted by the place's offset).
    void getAstroDays(platform::core::Date date, const Place& place, std::int64_t days,
                      AstroDaysCompletion completion) const;
    void searchLocation(const std::string& text, SearchLocationCompletion completion) const;
};
