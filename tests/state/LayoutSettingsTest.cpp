#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"
#include "state/LayoutSettings.h"
#include "state/UserSettings.h"
#include "support/TempHome.h"

using platform::core::UserDefaults;

TEST(LayoutSettingsTest, AbsentKeysReadFalseAndZero) {
    testing_support::TempHome home;
    LayoutSettings settings;
    EXPECT_FALSE(settings.fontSystemTextSize.get());
    EXPECT_EQ(settings.fontSliderValue.get(), 0.0f);
}

TEST(LayoutSettingsTest, StartingValuesAreStoredOnlyWhereMissing) {
    testing_support::TempHome home;
    {
        platform::core::Console::Capture console;
        LayoutSettings settings;
        settings.storeStartingValuesWhereMissing();
        EXPECT_TRUE(console.contains("fontSystemTextSize non esiste"));
        EXPECT_TRUE(console.contains("fontSliderValue non esiste"));
        EXPECT_TRUE(settings.fontSystemTextSize.get());
        EXPECT_EQ(settings.fontSliderValue.get(), 3.0f);
    }
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = false;
        settings.fontSliderValue = 5.0f;
    }
    platform::core::Console::Capture console;
    LayoutSettings settings;
    settings.storeStartingValuesWhereMissing();
    EXPECT_TRUE(console.lines().empty());
    EXPECT_FALSE(settings.fontSystemTextSize.get());
    EXPECT_EQ(settings.fontSliderValue.get(), 5.0f);
    EXPECT_DOUBLE_EQ(UserDefaults::standard().doubleValue("fontSliderValue"), 5.0);
}

TEST(LayoutSettingsTest, AnotherInstanceSeesAChangeOnlyWhenCreated) {
    testing_support::TempHome home;
    LayoutSettings onScreen;
    LayoutSettings page;
    page.fontSliderValue = 6.0f;
    EXPECT_EQ(onScreen.fontSliderValue.get(), 0.0f);
    EXPECT_EQ(LayoutSettings().fontSliderValue.get(), 6.0f);
}

TEST(UserSettingsTest, EveryLaunchStartsWithNoSignalRaised) {
    UserSettings settings;
    for (const auto* flag :
         {&settings.logOutUnregisteredUser, &settings.moveToDashboard, &settings.moveToInterfaceView,
          &settings.moveToUnitsViewTemperature, &settings.moveToUnitsViewDistance,
          &settings.moveToUnitsViewPressure, &settings.moveToUnitsViewPrecipitation,
          &settings.moveToUnitsViewTime, &settings.moveToUnitsViewWind, &settings.updateDashboard,
          &settings.updateDashboardFromLocation, &settings.updateDashboardFromInterface,
          &settings.updateDashboardAfterLocationDelete})
        EXPECT_FALSE(flag->get());
    EXPECT_EQ(settings.selectLocationId.get(), 0);
    EXPECT_EQ(settings.deepLink_twilight.get(), 0);
}

TEST(UserSettingsTest, AConsumerFindsTheParametersSetBeforeTheObservedFlag) {
    UserSettings settings;
    std::vector<std::int64_t> seen;
    auto sub = settings.moveToDashboard.sink([&](const bool& raised) {
        if (!raised) return;
        seen.push_back(settings.selectLocationId.get());
        settings.moveToDashboard = false;
    });
    settings.selectLocationId = 12;
    settings.updateDashboardFromLocation = true;
    settings.moveToDashboard = true;
    EXPECT_EQ(seen, std::vector<std::int64_t>{12});
    EXPECT_FALSE(settings.moveToDashboard.get());
}
