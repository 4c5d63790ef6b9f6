#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "WidgetTestSupport.h"
#include "support/TempHome.h"
#include "widget/CurrentWidgetProvider.h"
#include "widget/ForecastWidgetProvider.h"
#include "widget/PlaceChoice.h"

namespace {

using widget_testing::ScriptedLocationManager;

ConfigurationIntent configured(std::optional<std::string> id) {
    ConfigurationIntent intent;
    if (id) intent.setParameter(Type(*id, "chosen"));
    return intent;
}

TEST(PlaceChoiceTest, ChoosesByTheConfiguredIdTheStoreAndTheDevicePosition) {
    testing_support::TempHome home;
    const std::vector<UserLocationStruct> places{{"7", "Current position", "0", "0"},
                                                 {"12", "Roma", "41.9", "12.5"},
                                                 {"13", "Bad", "41.9&x=1", "12.5"}};
    const platform::sensors::Fix fix{45.4642, 9.19};
    using Load = PlaceChoice::Load;
    struct Case {
        const char* what;
        std::vector<UserLocationStruct> store;
        std::optional<std::string> currentId;
        std::optional<std::string> configuredId;
        bool hasFix;
        Load load;
        std::string latitude, longitude, name;
        std::int64_t current, authorized;
    } cases[] = {
        {"the device-position entry", places, "7", "7", true, Load::request, "45.4642", "9.19", "Milano", 1,
         1},
        {"another saved place", places, "7", "12", true, Load::request, "41.9", "12.5", "Roma", 0, 1},
        {"a place no longer saved", places, "7", "99", true, Load::request, "45.4642", "9.19", "Milano", 1,
         0},
        {"no place chosen", places, "7", std::nullopt, true, Load::request, "45.4642", "9.19", "Milano", 1,
         0},
        {"an empty store", {}, std::nullopt, "12", true, Load::request, "45.4642", "9.19", "Milano", 1, 0},
        // A user without a device-position entry: no id stands for the device.
        {"no device entry",
         {places[1]},
         std::nullopt,
         "12",
         true,
         Load::request,
         "41.9",
         "12.5",
         "Roma",
         0,
         1},
        {"coordinates that are no numbers", places, "7", "13", true, Load::refused, "41.9&x=1", "12.5", "Bad",
         0, 1},
        {"no fix yet", places, "7", "7", false, Load::noPosition, "", "", "Milano", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widget_testing::writeStore(c.store, c.currentId);
        ScriptedLocationManager manager(true, c.hasFix ? std::optional(fix) : std::nullopt, "Milano");
        PlaceChoice choice = PlaceChoice::choose(configured(c.configuredId), manager);
        EXPECT_EQ(choice.load, c.load);
        EXPECT_EQ(choice.latitude, c.latitude);
        EXPECT_EQ(choice.longitude, c.longitude);
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.is_current_location, c.current);
        EXPECT_EQ(choice.is_location_authorized, c.authorized);
    }
}

// The app rewrites the store in its own process while a widget chooses its place in another:
// the chosen entry's name and coordinates always belong to its id, whichever write it reads.
TEST(PlaceChoiceTest, AWriterInAnotherProcessNeverMixesTwoWrites) {
    testing_support::TempHome home;
    // The same places in two orders, and the second list one entry longer: read key by key,
    // id 12 of one write would take the name and coordinates of Paris from the other.
    const std::vector<UserLocationStruct> first{{"7", "Current position", "45.46", "9.19"},
                                                {"12", "Roma", "41.9", "12.5"},
                                                {"40", "Paris", "48.85", "2.35"}};
    const std::vector<UserLocationStruct> second{{"7", "Current position", "45.46", "9.19"},
                                                 {"40", "Paris", "48.85", "2.35"},
                                                 {"12", "Roma", "41.9", "12.5"},
                                                 {"55", "Oslo", "59.91", "10.75"}};
    widget_testing::writeStore(first, "7");
    constexpr int kWrites = 400;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int i = 0; i < kWrites; ++i) widget_testing::writeStore(i % 2 ? first : second, "7");
        ::_exit(0);  // no test teardown in the child
    }
    ScriptedLocationManager manager(true, platform::sensors::Fix{45.4642, 9.19}, "Milano");
    int reads = 0, mixed = 0;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        for (const char* id : {"12", "40"}) {
            const PlaceChoice choice = PlaceChoice::choose(configured(id), manager);
            const bool rome = std::string(id) == "12";
            if (choice.name != (rome ? "Roma" : "Paris") || choice.latitude != (rome ? "41.9" : "48.85") ||
                choice.longitude != (rome ? "12.5" : "2.35") || choice.is_current_location != 0)
                ++mixed;
        }
        const PlaceChoice device = PlaceChoice::choose(configured("7"), manager);
        if (device.is_current_location != 1 || device.is_location_authorized != 1) ++mixed;
        for (const UserLocationStruct& place : readSavedLocations())
            if (place.location_id == "12" && place.location_name != "Roma") ++mixed;
        ++reads;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0) << "in " << reads << " reads beside " << kWrites << " writes";
}

TEST(PlaceChoiceTest, WithoutAuthorisationTheBlankRecordWhateverIsConfigured) {
    testing_support::TempHome home;
    widget_testing::writeStore({{"12", "Roma", "41.9", "12.5"}}, std::nullopt);
    ScriptedLocationManager manager(false, platform::sensors::Fix{45.0, 9.0}, "Milano");
    CurrentWeatherViewStruct current =
        CurrentWidgetProvider::makeCurrentEntryUnauthorized(configured("12"), manager);
    EXPECT_EQ(current.location_name, "-");
    EXPECT_EQ(current.temperature, 0);
    EXPECT_EQ(current.image, "1000_day");
    EXPECT_EQ(current.is_current_location, 0);
    EXPECT_EQ(current.is_location_authorized, 0);
    EXPECT_EQ(current.is_network_error, 0);
    ForecastWeatherViewStruct forecast =
        ForecastWidgetProvider::makeForecastEntryUnauthorized(configured("12"), manager);
    EXPECT_EQ(forecast.location_name, "-");
    EXPECT_EQ(forecast.is_location_authorized, 0);
}

TEST(PlaceChoiceTest, StoredCoordinatesThatAreNoNumbersAskNothingAndShowNoReply) {
    testing_support::TempHome home;
    widget_testing::writeStore({{"12", "Roma", "41.9,0&access_key=x", "12.5"}}, std::nullopt);
    ScriptedLocationManager manager(true, std::nullopt, "");
    CurrentWeatherViewStruct record =
        CurrentWidgetProvider::makeCurrentEntryAuthorized(configured("12"), manager);
    EXPECT_EQ(record.is_network_error, 1);
    EXPECT_EQ(record.location_name, "Roma");
    EXPECT_EQ(record.is_location_authorized, 1);
}

TEST(PlaceChoiceTest, DeviceCoordinatesAreWrittenAsDoubles) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{45.4642, "45.4642"}, {0, "0.0"}, {-12, "-12.0"}, {1e-05, "1e-05"}, {-0.5, "-0.5"}};
    for (const Case& c : cases) {
        ScriptedLocationManager manager(true, platform::sensors::Fix{c.value, c.value}, "");
        EXPECT_EQ(deviceLatitudeString(manager), c.text);
        EXPECT_EQ(deviceLongitudeString(manager), c.text);
    }
    ScriptedLocationManager none(true, std::nullopt, "");
    EXPECT_EQ(deviceLatitudeString(none), "0.0");
    for (const char* plain : {"45", "-12.0", "0.5"}) EXPECT_TRUE(isPlainDecimal(plain)) << plain;
    for (const char* other : {"", "-", "1e-05", "4.", ".5", "+4", "4,5", "4 ", "nan"})
        EXPECT_FALSE(isPlainDecimal(other)) << other;
}

}  // namespace
