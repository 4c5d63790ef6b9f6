#include "app/FirstScreensTour.h"

#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/sensors/LocationService.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"

// A new user's first screens, as the run command writes them on a machine
// without a display: onboarding, sign-in with its e-mail sheet, alert and
// registration page, the three tabs, then the units page and one of its choice
// pages, then the pages the settings tab reaches (with the support page's composer sheet);
// last, back on the weather tab, the map card and page and the component picker, then the
// customisation hub with its editors, the account page and password recovery.
class FirstScreensTourTest : public testing_support::DevserverSuite {};

TEST_F(FirstScreensTourTest, WalksFromTheOnboardingToTheTabs) {
    testing_support::TempHome home;
    platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
    // The places tab's search and row weather, and a simulated device in Milan.
    platform::core::Settings::set("WEATHERSTACK_BASE_URL", devserver().baseUrl());
    platform::core::Settings::set("WEATHERSTACK_KEY", "devserver-weatherstack-key");
    platform::core::Settings::set("GEOCODER_BASE_URL", devserver().baseUrl());
    platform::core::Settings::set("SENSORS", "simulated");
    // The maps' styles, base tiles and weather tiles.
    std::string base = devserver().baseUrl();
    platform::core::Settings::set("MAP_TOKEN", "devserver-map-token");
    platform::core::Settings::set("MAP_BASE_STYLE_URL", base + "styles/");
    base.pop_back();
    platform::core::Settings::set("OPENWEATHERMAP_BASE_URL", base);
    platform::core::Settings::set("OPENWEATHERMAP_KEY", "devserver-openweathermap-key");
    platform::sensors::LocationService::install(nullptr);
    platform::core::ManualMainQueue::installNew();
    StratovaneApp app;
    auto files = writeFirstScreens(app, home.path() / "screens", {393, 852}, platform::view::ColorScheme::light);
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.filename().string());
    // The screens in the order the tour writes them; the files are numbered from 1 in that order.
    const std::vector<std::string> screens{
        "onboarding-1",
        "onboarding-2",
        "onboarding-3",
        "onboarding-4",
        "sign-in",
        "sign-in-email",
        "sign-in-email-alert",
        "sign-up",
        "weather",
        "weather-after-whats-new",
        "weather-menu",
        "weather-forecast-cards",
        "observations-detail",
        "forecast-ten-day",
        "thermometer-tile",
        "thermometer-page",
        "thermometer-information",
        "barometer-tile",
        "barometer-page",
        "barometer-information",
        "hygrometer-tile",
        "hygrometer-page",
        "hygrometer-page-style",
        "hygrometer-odrin-sheet",
        "hygrometer-information",
        "anemometer-tile",
        "anemometer-page",
        "anemometer-page-style",
        "anemometer-brisal-sheet",
        "anemometer-information",
        "pluviometer-tile",
        "pluviometer-page",
        "pluviometer-page-style",
        "pluviometer-quenta-sheet",
        "pluviometer-information",
        "visibility-tile",
        "visibility-page",
        "visibility-information",
        "air-quality-tile",
        "air-quality-page",
        "air-quality-information",
        "sensor-temperature-tile",
        "sensor-temperature-page",
        "sensor-temperature-information",
        "sensor-pressure-tile",
        "sensor-pressure-page",
        "sensor-pressure-information",
        "sensor-humidity-tile",
        "sensor-humidity-page",
        "sensor-humidity-information",
        "sensor-uv-tile",
        "sensor-uv-page",
        "sensor-uv-information",
        "sensor-sunrise-tile",
        "sensor-sunrise-page",
        "sensor-sunrise-information",
        "sensor-sunset-tile",
        "sensor-sunset-page",
        "sensor-sunset-information",
        "sensor-wind-tile",
        "sensor-wind-page",
        "sensor-wind-information",
        "sensor-rain-tile",
        "sensor-rain-page",
        "sensor-rain-information",
        "uv-meter-tile",
        "uv-meter-page",
        "uv-meter-page-style",
        "uv-meter-tessor-sheet",
        "uv-meter-information",
        "sun-tile",
        "sun-page",
        "sun-page-style",
        "sun-sabrel-sheet",
        "sun-information",
        "sky-tile",
        "sky-page",
        "sky-information",
        "twilight-tile",
        "twilight-page",
        "twilight-information",
        "compass-tile",
        "compass-page",
        "compass-information",
        "moon-tile",
        "moon-page",
        "moon-information",
        "photography-tile",
        "photography-page",
        "photography-information",
        "places",
        "places-search",
        "places-added",
        "places-edit",
        "settings",
        "units",
        "units-temperature",
        "settings-source",
        "settings-source-weatherstack",
        "settings-widgets",
        "settings-widgets-home-current",
        "settings-widgets-home-forecast",
        "settings-widgets-lock-current",
        "settings-widgets-lock-forecast",
        "settings-widgets-help-iphone",
        "settings-support",
        "settings-support-bug-report",
        "settings-updates",
        "settings-about",
        "settings-about-terms",
        "weather-map-card",
        "map-page",
        "map-page-menu",
        "map-page-temperature",
        "picker-places",
        "picker",
        "picker-search",
        "picker-alert",
        "customizations",
        "customizations-places",
        "customizations-places-edit",
        "customizations-components",
        "customizations-components-edit",
        "account",
        "account-delete",
        "account-edit",
        "reset-password",
        "reset-password-check",
        "reset-password-busy",
    };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < screens.size(); ++i)
        expected.push_back(std::to_string(i + 1) + "-" + screens[i] + ".png");
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(app.store->laterLogin.get());
    EXPECT_GT(platform::core::UserDefaults::standard().integer("id_user"), 0);  // the account-less user
}
