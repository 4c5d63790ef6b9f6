#pragma once

#include <cstdint>

// What the weather tab shows (`WeatherScreen::userComponentsLoaded`); any other value shows the
// activity indicator only.
struct ScreenStatus {
    static constexpr std::int64_t loading = 0;
    static constexpr std::int64_t pages = 1;
    static constexpr std::int64_t serverError = -1;
    static constexpr std::int64_t updateRequired = -2;
    static constexpr std::int64_t noInternet = -3;
    static constexpr std::int64_t maintenance = -4;
    static constexpr std::int64_t locationDenied = -5;  // restricted or denied
    static constexpr std::int64_t locationNotDetermined = -6;
    static constexpr std::int64_t pagesWithoutAccount = -7;  // the pages of a user without an account
};
