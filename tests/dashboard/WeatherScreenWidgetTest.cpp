#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "state/LocalizedString.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;

namespace {

UserComponentsLocalDB page(std::int64_t id_location, std::string lat, std::string lon) {
    return UserComponentsLocalDB(id_location, std::move(lat), std::move(lon), {});
}

std::string here() {
    return localizedString("weather_actual_position", "WeatherView");
}

}  // namespace

TEST_F(WeatherScreenTest, TheStoreListsEveryPlaceInPageOrderWithTheDevicePositionFirst) {
    screen->localLocation = {{1, 3, "Milan"}};
    screen->location = {{2, 12, "Rome"}, {3, 40, std::nullopt}};
    screen->shareLocationWithWidget(
        {page(3, "", ""), page(12, "41.903", "12.496"), page(40, "45.46", "9.19")});
    auto shared = StoredPlaceKeys::read();
    EXPECT_EQ(shared.ids, (std::vector<std::string>{"3", "12", "40"}));
    EXPECT_EQ(shared.names, (std::vector<std::string>{here(), "Rome", ""}));
    EXPECT_EQ(shared.latitudes, (std::vector<std::string>{"45.4642", "41.903", "45.46"}));
    EXPECT_EQ(shared.longitudes, (std::vector<std::string>{"9.19", "12.496", "9.19"}));
    EXPECT_EQ(shared.currentId, "3");
    EXPECT_NE(here(), "weather_actual_position");
}

// What the app writes is what its extensions read: the widget's and the intents' one reader.
TEST_F(WeatherScreenTest, TheExtensionsReaderReadsBackWhatTheAppWrote) {
    screen->localLocation = {{1, 3, "Milan"}};
    screen->location = {{2, 12, "Rome"}, {3, 40, "Paris"}};
    screen->shareLocationWithWidget(
        {page(3, "", ""), page(12, "41.903", "12.496"), page(40, "48.857", "2.352")});
    SharedPlaces read = readSharedPlaces();
    EXPECT_EQ(read.places, (std::vector<UserLocationStruct>{{"3", here(), "45.4642", "9.19"},
                                                            {"12", "Rome", "41.903", "12.496"},
                                                            {"40", "Paris", "48.857", "2.352"}}));
    EXPECT_EQ(read.currentLocationId, "3");

    screen->localLocation = {};
    screen->shareLocationWithWidget({page(12, "41.903", "12.496"), page(40, "48.857", "2.352")});
    read = readSharedPlaces();
    EXPECT_EQ(read.places.size(), 2u);
    EXPECT_EQ(read.places.front().location_name, "Rome");
    EXPECT_EQ(read.currentLocationId, "");

    screen->shareDevicePositionOnlyWithWidget();
    EXPECT_EQ(readSavedLocations(), (std::vector<UserLocationStruct>{{"0", here(), "0", "0"}}));
    EXPECT_EQ(readSharedPlaces().currentLocationId, "0");
}

TEST_F(WeatherScreenTest, WithoutADevicePositionTheStoreNamesNoDeviceEntry) {
    platform::core::UserDefaults::suite(appGroupSuiteName()).set(SharedStoreKey::current_location_id, "3");
    screen->location = {{2, 12, "Rome"}, {3, 40, "Paris"}};
    screen->shareLocationWithWidget({page(12, "41.903", "12.496"), page(40, "48.857", "2.352")});
    auto shared = StoredPlaceKeys::read();
    EXPECT_EQ(shared.ids, (std::vector<std::string>{"12", "40"}));
    EXPECT_EQ(shared.latitudes, (std::vector<std::string>{"41.903", "48.857"}));
    // A widget set to the first saved place never takes it for the device position.
    EXPECT_EQ(shared.currentId, std::nullopt);
}

TEST_F(WeatherScreenTest, TheStoreTakesWhatTheRowsHoldAndFillsWhatIsMissing) {
    // No id on the device entry, a latitude of exactly 45 from the position source, one saved place
    // whose page is missing, the device position's texts kept as they are.
    position.currentLat = "45.0";
    position.currentLon = "5e-05";
    screen->localLocation = {{1, std::nullopt, "Milan"}};
    screen->location = {{2, 12, "Rome"}, {3, 40, "Paris"}};
    screen->shareLocationWithWidget({page(0, "", ""), page(12, "41.90", "12.5")});
    auto shared = StoredPlaceKeys::read();
    EXPECT_EQ(shared.ids, (std::vector<std::string>{"0", "12", "40"}));
    EXPECT_EQ(shared.latitudes, (std::vector<std::string>{"45.0", "41.90", ""}));
    EXPECT_EQ(shared.longitudes, (std::vector<std::string>{"5e-05", "12.5", ""}));
    EXPECT_EQ(shared.currentId, "0");
}

TEST_F(WeatherScreenTest, WhileThePositionIsUnknownTheStoreGetsTheStoredCoordinates) {
    position.currentLat = position.currentLon = "";
    screen->localLocation = {{1, 3, "Milan"}};
    screen->shareLocationWithWidget({page(3, "", "")});
    EXPECT_EQ(StoredPlaceKeys::read().latitudes, std::vector<std::string>{""});

    Store stored;
    stored.currentLat = "45.46";
    stored.currentLon = "9.19";
    screen->shareLocationWithWidget({page(3, "", "")});
    EXPECT_EQ(StoredPlaceKeys::read().latitudes, std::vector<std::string>{"45.46"});
    EXPECT_EQ(StoredPlaceKeys::read().longitudes, std::vector<std::string>{"9.19"});
}

TEST_F(WeatherScreenTest, NoPlaceAtAllWritesEmptyListsAndTheShortFormIsFixed) {
    screen->localLocation = {{1, 3, "Milan"}};
    screen->shareLocationWithWidget({page(3, "", "")});
    screen->localLocation = {};
    screen->location = {};
    screen->shareLocationWithWidget({});
    auto shared = StoredPlaceKeys::read();
    EXPECT_TRUE(shared.ids.empty());
    EXPECT_TRUE(shared.names.empty());
    EXPECT_TRUE(shared.latitudes.empty());
    EXPECT_TRUE(shared.longitudes.empty());
    EXPECT_EQ(shared.currentId, std::nullopt);

    screen->shareDevicePositionOnlyWithWidget();
    shared = StoredPlaceKeys::read();
    EXPECT_EQ(shared.ids, std::vector<std::string>{"0"});
    EXPECT_EQ(shared.names, std::vector<std::string>{here()});
    EXPECT_EQ(shared.latitudes, std::vector<std::string>{"0"});
    EXPECT_EQ(shared.longitudes, std::vector<std::string>{"0"});
    EXPECT_EQ(shared.currentId, "0");
}

TEST_F(WeatherScreenTest, AFailedLayoutFetchLeavesTheStoreOfTheRunBefore) {
    addTwoPlaces();
    ASSERT_TRUE(loadAll());
    const auto before = StoredPlaceKeys::read();
    ASSERT_EQ(before.ids.size(), 3u);
    EXPECT_EQ(before.names[1], "Rome");
    EXPECT_EQ(before.latitudes[2], "48.857");

    testing_support::DevserverFault refused;
    refused.path = kLayoutPath;
    refused.body = "{\"response\":0}";
    refused.count = 1;
    devserver().setFault(refused);
    screen->reloadComponents();
    ASSERT_TRUE(drainUntil(*queue, [&] { return screen->userComponentsLoaded.get() == -1; }));
    EXPECT_EQ(StoredPlaceKeys::read().ids, before.ids);
    EXPECT_EQ(StoredPlaceKeys::read().names, before.names);
}

// The app rewrites its places while an extension reads the store from another process: every
// read holds one write whole, never the ids of one beside the names or coordinates of another.
TEST_F(WeatherScreenTest, AnotherProcessReadsEachWriteWhole) {
    screen->localLocation = {{1, 3, "Milan"}};
    const std::vector<LocationUserComponentsLocalDB> two = {{2, 12, "Rome"}, {3, 40, "Paris"}};
    const std::vector<LocationUserComponentsLocalDB> three = {
        {3, 40, "Paris"}, {2, 12, "Rome"}, {4, 55, "Oslo"}};
    const std::vector<UserComponentsLocalDB> twoPages = {page(3, "", ""), page(12, "41.903", "12.496"),
                                                         page(40, "48.857", "2.352")};
    const std::vector<UserComponentsLocalDB> threePages = {page(3, "", ""), page(40, "48.857", "2.352"),
                                                           page(12, "41.903", "12.496"),
                                                           page(55, "59.91", "10.75")};
    auto write = [&](bool longer) {
        screen->location = longer ? three : two;
        screen->shareLocationWithWidget(longer ? threePages : twoPages);
    };
    write(true);
    const StoredPlaceKeys longer = StoredPlaceKeys::read();
    write(false);
    const StoredPlaceKeys shorter = StoredPlaceKeys::read();
    ASSERT_NE(longer, shorter);

    constexpr int kWrites = 300;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int i = 0; i < kWrites; ++i) write(i % 2 == 0);
        ::_exit(0);  // no test teardown in the child
    }
    int reads = 0, mixed = 0;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        const StoredPlaceKeys read = StoredPlaceKeys::read();
        if (read != longer && read != shorter) ++mixed;
        ++reads;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0) << "in " << reads << " reads beside " << kWrites << " writes";
}
