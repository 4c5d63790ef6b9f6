# Build settings: service base addresses, keys, tokens and store identifiers.
# They are compiled into a generated header; at run time a JSON file named by
# STRATOVANE_SETTINGS may override any of them by the same name.
set(STRATOVANE_BACKEND_BASE_URL "https://api.stratovane.app/" CACHE STRING "Backend base address")
set(STRATOVANE_WEATHERAPI_BASE_URL "https://api.weatherapi.com/" CACHE STRING "WeatherAPI base address")
set(STRATOVANE_WEATHERAPI_KEY "" CACHE STRING "WeatherAPI key")
set(STRATOVANE_WEATHERSTACK_BASE_URL "https://api.weatherstack.com/" CACHE STRING "Weatherstack base address")
set(STRATOVANE_WEATHERSTACK_KEY "" CACHE STRING "Weatherstack access key")
set(STRATOVANE_OPENWEATHERMAP_BASE_URL "https://tile.openweathermap.org/" CACHE STRING "Weather tile base address")
set(STRATOVANE_OPENWEATHERMAP_KEY "" CACHE STRING "Weather tile application id")
set(STRATOVANE_MAP_TOKEN "" CACHE STRING "Access token of the weather maps")
set(STRATOVANE_MAP_STYLE_URL "" CACHE STRING "Style address of the login globe")
set(STRATOVANE_MAP_BASE_STYLE_URL "" CACHE STRING "Address under which the built-in light-v10 and dark-v10 styles lie")
set(STRATOVANE_MAP_PUBLIC_TOKEN "" CACHE STRING "Public access token of the login globe")
set(STRATOVANE_APP_STORE_URL "https://apps.apple.com/app/id0000000000" CACHE STRING "Store page of the app")
# The information pages, the store's write-review link and the social profiles.
set(STRATOVANE_WEATHERSTACK_SITE_URL "https://weatherstack.com/" CACHE STRING "Weatherstack's public web site")
set(STRATOVANE_OPENWEATHERMAP_SITE_URL "https://openweathermap.org/" CACHE STRING "OpenWeatherMap's public web site")
set(STRATOVANE_WEATHERAPI_SITE_URL "https://www.weatherapi.com/" CACHE STRING "WeatherAPI's public web site")
set(STRATOVANE_WIDGET_HELP_URL "https://support.apple.com/" CACHE STRING "The platform vendor's support site")
set(STRATOVANE_LEGAL_PAGES_URL "https://legal.stratovane.app/" CACHE STRING "Host of the privacy policy and the terms")
set(STRATOVANE_LEGAL_DOCUMENT_NUMBER "40101" CACHE STRING "The product's document number on the legal-pages host")
set(STRATOVANE_APP_STORE_HOST "apps.apple.com" CACHE STRING "Host of the app store's pages")
set(STRATOVANE_APP_STORE_ID "0000000000" CACHE STRING "The app's identifier in the app store")
set(STRATOVANE_INSTAGRAM_WEB_URL "https://www.instagram.com/" CACHE STRING "Instagram's web site")
set(STRATOVANE_FACEBOOK_WEB_URL "https://www.facebook.com/" CACHE STRING "Facebook's web site")
set(STRATOVANE_FACEBOOK_PAGE_ID "100000000000000" CACHE STRING "The product's page number on Facebook")
set(STRATOVANE_X_WEB_URL "https://x.com/" CACHE STRING "X's web site")
set(STRATOVANE_REDDIT_WEB_URL "https://www.reddit.com/" CACHE STRING "Reddit's web site")
set(STRATOVANE_APP_GROUP "group.com.quillmoss.Stratovane" CACHE STRING "Shared store suite of the app and its extensions")
set(STRATOVANE_BUNDLE_ID "com.quillmoss.Stratovane" CACHE STRING "Bundle identifier")
set(STRATOVANE_BUILD_NUMBER "1" CACHE STRING "Build number (a whole decimal number)")
include(${CMAKE_CURRENT_LIST_DIR}/CheckBuildNumber.cmake)
set(STRATOVANE_SIGN_IN_ISSUER "https://appleid.apple.com" CACHE STRING "Issuer address of the sign-in provider (OpenID Connect)")
set(STRATOVANE_SIGN_IN_CLIENT_ID "com.quillmoss.Stratovane" CACHE STRING "Client id of the app at the sign-in provider")
set(STRATOVANE_NOTIFICATIONS_GRANTED "1" CACHE STRING "Desktop stand-in: 1 grants notification permission, 0 refuses")
set(STRATOVANE_NOTIFICATIONS_TOKEN_FAILS "0" CACHE STRING "Desktop stand-in: 1 makes remote-notification registration fail")
set(STRATOVANE_GEOCODER_BASE_URL "https://nominatim.openstreetmap.org" CACHE STRING "Reverse geocoding server (Nominatim)")
set(STRATOVANE_SENSORS "device" CACHE STRING "Position, heading and pressure: device (GeoClue, iio-sensor-proxy, IIO) or simulated")
set(STRATOVANE_SIMULATED_LATITUDE "45.4642" CACHE STRING "Simulated sensors: the device's latitude")
set(STRATOVANE_SIMULATED_LONGITUDE "9.19" CACHE STRING "Simulated sensors: the device's longitude")
set(STRATOVANE_MOTION_ACCESS "authorized" CACHE STRING "Desktop stand-in: the answer to the motion-access request (authorized, denied or restricted)")
set(STRATOVANE_SIMULATED_LOCATION_AUTHORIZATION "4" CACHE STRING "Simulated sensors: the location authorisation, 0 to 4 (4: when in use)")
set(STRATOVANE_WIDGET_REQUEST_TIMEOUT "60" CACHE STRING "Widget: seconds a whole weather request may take")
set(STRATOVANE_APP_PROGRAM "" CACHE STRING "Widget host: the app program a tap starts where no handler claims the link (empty: stratovane beside the host)")

set(STRATOVANE_SETTING_NAMES
  STRATOVANE_BACKEND_BASE_URL STRATOVANE_WEATHERAPI_BASE_URL STRATOVANE_WEATHERAPI_KEY
  STRATOVANE_WEATHERSTACK_BASE_URL STRATOVANE_WEATHERSTACK_KEY
  STRATOVANE_OPENWEATHERMAP_BASE_URL STRATOVANE_OPENWEATHERMAP_KEY
  STRATOVANE_MAP_TOKEN STRATOVANE_MAP_STYLE_URL STRATOVANE_MAP_BASE_STYLE_URL STRATOVANE_MAP_PUBLIC_TOKEN
  STRATOVANE_APP_STORE_URL
  STRATOVANE_WEATHERSTACK_SITE_URL STRATOVANE_OPENWEATHERMAP_SITE_URL STRATOVANE_WEATHERAPI_SITE_URL
  STRATOVANE_WIDGET_HELP_URL STRATOVANE_LEGAL_PAGES_URL STRATOVANE_LEGAL_DOCUMENT_NUMBER
  STRATOVANE_APP_STORE_HOST STRATOVANE_APP_STORE_ID
  STRATOVANE_INSTAGRAM_WEB_URL STRATOVANE_FACEBOOK_WEB_URL STRATOVANE_FACEBOOK_PAGE_ID
  STRATOVANE_X_WEB_URL STRATOVANE_REDDIT_WEB_URL
  STRATOVANE_APP_GROUP STRATOVANE_BUNDLE_ID STRATOVANE_BUILD_NUMBER
  STRATOVANE_SIGN_IN_ISSUER STRATOVANE_SIGN_IN_CLIENT_ID
  STRATOVANE_NOTIFICATIONS_GRANTED STRATOVANE_NOTIFICATIONS_TOKEN_FAILS
  STRATOVANE_GEOCODER_BASE_URL STRATOVANE_SENSORS STRATOVANE_SIMULATED_LATITUDE STRATOVANE_SIMULATED_LONGITUDE
  STRATOVANE_MOTION_ACCESS
  STRATOVANE_SIMULATED_LOCATION_AUTHORIZATION STRATOVANE_WIDGET_REQUEST_TIMEOUT STRATOVANE_APP_PROGRAM)

set(_entries "")
foreach(name IN LISTS STRATOVANE_SETTING_NAMES)
  string(REPLACE "\\" "\\\\" value "${${name}}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REGEX REPLACE "^STRATOVANE_" "" short "${name}")
  string(APPEND _entries "    {\"${short}\", \"${value}\"},\n")
endforeach()
set(STRATOVANE_VERSION_SHORT "${PROJECT_VERSION}")
set(STRATOVANE_RESOURCE_DIR "${CMAKE_SOURCE_DIR}/resources")
set(STRATOVANE_PLATFORM_RESOURCE_DIR "${CMAKE_SOURCE_DIR}/platform/resources")
set(STRATOVANE_SETTING_ENTRIES "${_entries}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
