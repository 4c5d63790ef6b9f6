#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform::core {

// The build settings: service base addresses and keys, map token and style,
// store identifiers. They are compiled in (cmake/Settings.cmake); a JSON file
// named by STRATOVANE_SETTINGS may override any of them at run time, keyed by
// the same names ("BACKEND_BASE_URL", or with the "STRATOVANE_" prefix):
//
//   { "BACKEND_BASE_URL": "http://127.0.0.1:8765/", "WEATHERSTACK_KEY": "dev" }
//
// Names: BACKEND_BASE_URL, WEATHERAPI_BASE_URL, WEATHERAPI_KEY,
// WEATHERSTACK_BASE_URL, WEATHERSTACK_KEY, OPENWEATHERMAP_BASE_URL,
// OPENWEATHERMAP_KEY, MAP_TOKEN, MAP_STYLE_URL, MAP_BASE_STYLE_URL, MAP_PUBLIC_TOKEN,
// APP_STORE_URL, WEATHERSTACK_SITE_URL,
// OPENWEATHERMAP_SITE_URL, WEATHERAPI_SITE_URL, WIDGET_HELP_URL, LEGAL_PAGES_URL,
// LEGAL_DOCUMENT_NUMBER, APP_STORE_HOST, APP_STORE_ID, INSTAGRAM_WEB_URL, FACEBOOK_WEB_URL,
// FACEBOOK_PAGE_ID, X_WEB_URL, REDDIT_WEB_URL, APP_GROUP, BUNDLE_ID, BUILD_NUMBER, SIGN_IN_ISSUER,
// SIGN_IN_CLIENT_ID, NOTIFICATIONS_GRANTED, NOTIFICATIONS_TOKEN_FAILS, GEOCODER_BASE_URL, SENSORS ("device"
// or "simulated"), SIMULATED_LATITUDE, SIMULATED_LONGITUDE, MOTION_ACCESS, SIMULATED_LOCATION_AUTHORIZATION,
// WIDGET_REQUEST_TIMEOUT, APP_PROGRAM. Values are secrets where they are keys: never log them.
class Settings {
  public:
    // The value of a setting, or the empty text for an unknown name.
    static std::string value(std::string_view name);
    // Re-reads the override file (tests point STRATOVANE_SETTINGS elsewhere).
    static void reload();
    // Replaces one value for this process (tests).
    static void set(std::string_view name, std::string value);
    // Reads the overrides from `file` instead of STRATOVANE_SETTINGS from now on (a plug-in
    // is told its host's file); an empty path goes back to the environment's.
    static void useFile(std::string file);
};

}  // namespace platform::core
