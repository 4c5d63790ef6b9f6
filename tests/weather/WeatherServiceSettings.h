/*
 * Saves five settings on construction, overwrites them with the given address and the fixed keys,
 * and writes the saved values back on destruction. In between, a test may call set to change an
 * address again.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Settings.h"

// Points the weather services' settings at test addresses for one scope and
// puts the previous values back afterwards.
class WeatherServiceSettings {
  public:
    // The keys the devserver accepts.
    static constexpr const char* kWeatherstackKey = "devserver-weatherstack-key";
    static constexpr const char* kWeatherApiKey = "devserver-weatherapi-key";

    explicit WeatherServiceSettings(const std::string& baseUrl) {
        // The old values have to be read before the first set below, or the destructor would put
        // test values back.
        for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL", "BACKEND_BASE_URL",
                                 "WEATHERSTACK_KEY", "WEATHERAPI_KEY"})
            saved_.emplace_back(name, platform::core::Settings::value(name));
        set("WEATHERSTACK_BASE_URL", baseUrl);
        set("WEATHERAPI_BASE_URL", baseUrl);
        set("BACKEND_BASE_URL", baseUrl);
        set("WEATHERSTACK_KEY", kWeatherstackKey);
        set("WEATHERAPI_KEY", kWeatherApiKey);
    }
    ~WeatherServiceSettings() {
        for (const auto& [name, value] : saved_) platform::core::Settings::set(name, value);
    }
    // A copy would restore the same settings a second time, at the end of its own scope.
    WeatherServiceSettings(const WeatherServiceSettings&) = delete;
    WeatherServiceSettings& operator=(const WeatherServiceSettings&) = delete;

    // Only the five names saved by the constructor are put back, and only while an instance
    // exists.
    static void set(const char* name, std::string value) {
        platform::core::Settings::set(name, std::move(value));
    }

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};
