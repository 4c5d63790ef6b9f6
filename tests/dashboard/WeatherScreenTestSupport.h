#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dashboard/WeatherScreen.h"
#include "intentdefinition/UserLocationStruct.h"
#include "platform/core/Clock.h"
#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "storage/DatabaseViewModel.h"
#include "support/DevserverFixture.h"
#include "support/DevserverRequests.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"
#include "tests/components/ComponentsTestSupport.h"

namespace dashboard_testing {

using testing_support::drainAfterRequests;
using testing_support::drainUntil;
using testing_support::requestCount;

inline const char* const kLayoutPath = "/api/1_7/components_user.php";
inline const char* const kForecastPath = "GET /forecast";
inline const char* const kAstroPath = "/api/1_6/astro/index.php";
inline const char* const kBulkPath = "POST /v1/current.json";
inline const char* const kUnitsPath = "/api/1_7/units_user.php";

// The shared store's lists and the device-position id, as the extensions read them.
struct StoredPlaceKeys {
    std::vector<std::string> ids, names, latitudes, longitudes;
    std::optional<std::string> currentId;
    // The five keys from one read of the store, each as it stands (the extensions' reader cuts
    // the arrays to the shortest and reads an absent device id as empty).
    static StoredPlaceKeys read() {
        using platform::core::UserDefaults;
        const auto store = UserDefaults::suite(appGroupSuiteName()).dictionaryRepresentation();
        auto list = [&store](const char* key) {
            auto found = store.find(std::string_view(key));
            const auto* texts =
                found == store.end() ? nullptr : std::get_if<std::vector<std::string>>(&found->second);
            return texts ? *texts : std::vector<std::string>{};
        };
        StoredPlaceKeys places;
        places.ids = list(SharedStoreKey::location_id);
        places.names = list(SharedStoreKey::location_name);
        places.latitudes = list(SharedStoreKey::location_latitude);
        places.longitudes = list(SharedStoreKey::location_longitude);
        if (auto found = store.find(std::string_view(SharedStoreKey::current_location_id));
            found != store.end())
            places.currentId = UserDefaults::stringValue(found->second);
        return places;
    }
    friend bool operator==(const StoredPlaceKeys&, const StoredPlaceKeys&) = default;
};

// A weather screen against the shared devserver, on the layout tests' ground (its own home with
// the tables, a manual main queue, the app build 57 and a backend minimum of 57, a fresh
// account-less user with the devserver's default dashboard on the device position): the weather
// services at the devserver as well, and a device position in Milan, location use authorised.
class WeatherScreenTest : public components_testing::ComponentsDevserverTest {
  protected:
    void SetUp() override {
        ComponentsDevserverTest::SetUp();
        for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL", "WEATHERSTACK_KEY",
                                 "WEATHERAPI_KEY", "BACKEND_BASE_URL"})
            saved_.emplace_back(name, platform::core::Settings::value(name));
        for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL"})
            platform::core::Settings::set(name, devserver().baseUrl());
        platform::core::Settings::set("WEATHERSTACK_KEY", "devserver-weatherstack-key");
        platform::core::Settings::set("WEATHERAPI_KEY", "devserver-weatherapi-key");
        store = std::make_shared<Store>();  // with the user the base signed in
        position = {4, "45.4642", "9.19", "Milan"};
        screen = makeScreen();
    }
    void TearDown() override {
        screen.reset();
        queue->runUntilIdle();
        for (const auto& [name, value] : saved_) platform::core::Settings::set(name, value);
        platform::core::Clock::unpin();
        ComponentsDevserverTest::TearDown();
    }

    std::shared_ptr<WeatherScreen> makeScreen() {
        auto made = std::make_shared<WeatherScreen>(store, settings);
        made->devicePosition = [this] { return position; };
        made->requestReview = [this] { ++reviewRequests; };
        return made;
    }

    // Saves Rome and Paris for the user, each with three cards (kinds 1, 4 and 12); returns their
    // place ids.
    std::vector<std::int64_t> addTwoPlaces() {
        const std::string user = "id_user=" + std::to_string(idUser);
        for (const char* place :
             {"name=Rome&region=Lazio&country=Italy&timezone_id=Europe%2FRome&utc_offset=1.0"
              "&latitude=41.903&longitude=12.496",
              "name=Paris&region=Ile-de-France&country=France&timezone_id=Europe%2FParis"
              "&utc_offset=1.0&latitude=48.857&longitude=2.352"})
            EXPECT_NE(backend("location_add", user + "&" + place).find("\"response\":1"), std::string::npos);
        std::string places = backend("location", "os=iOS&" + user);
        std::smatch ids;
        EXPECT_TRUE(std::regex_search(places, ids, std::regex("\"location_id\":\\[0,([0-9]+),([0-9]+)\\]")))
            << places;
        std::vector<std::int64_t> result;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_NE(backend("components_add", "id_location=" + ids[i].str() + "&id_components=1,4,12")
                          .find("\"response\":1"),
                      std::string::npos);
            result.push_back(std::stoll(ids[i].str()));
        }
        return result;
    }

    // Saves Rome for the user with the cards of `kinds` ("17,18,19,20") and loads every page.
    void addRomeAndLoad(const std::string& kinds) {
        const std::string user = "id_user=" + std::to_string(idUser);
        ASSERT_NE(
            backend("location_add", user + "&name=Rome&region=Lazio&country=Italy&timezone_id=Europe%2FRome"
                                           "&utc_offset=1.0&latitude=41.903&longitude=12.496")
                .find("\"response\":1"),
            std::string::npos);
        const std::string places = backend("location", "os=iOS&" + user);
        std::smatch id;
        ASSERT_TRUE(std::regex_search(places, id, std::regex("\"location_id\":\\[0,([0-9]+)\\]"))) << places;
        ASSERT_NE(backend("components_add", "id_location=" + id[1].str() + "&id_components=" + kinds)
                      .find("\"response\":1"),
                  std::string::npos);
        ASSERT_TRUE(loadAll());
        ASSERT_EQ(screen->allWeatherDataLoaded.get(), 1);
    }

    // The cell record of the card of kind `kind` on a saved place's page, as the tab builds it.
    ComponentsView savedPlaceCard(std::int64_t kind) {
        const auto& pages = screen->userComponentsVM->userComponentsLocalDB.get();
        for (std::size_t page = 0; page < pages.size(); ++page)
            for (const auto& group : pages[page].component)
                for (const auto& row : group.components)
                    if (row.id_components == kind && row.id_location != 0)
                        return screen->cardRecord(row, page, screen->pageStatus());
        ADD_FAILURE() << "no card of kind " << kind;
        return ComponentsView{};
    }

    // Starts a load as the appearance does (from the loading state) and runs the main queue until
    // its air-quality step has answered.
    bool loadAll() {
        screen->resetLoadState();
        screen->reloadComponents();
        return drainUntil(*queue, [&] { return screen->allWeatherDataLoaded.get() != 0; });
    }

    // The `query` of the forecast requests logged since `from` (a log size).
    std::vector<std::string> forecastQueries(std::size_t from = 0) {
        std::string log = devserver().requestLog().substr(from);
        std::vector<std::string> queries;
        std::regex line("GET /forecast query:[^\\n]* query=([^ \\n]*)");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
            queries.push_back((*it)[1]);
        return queries;
    }

    std::size_t logSize() { return devserver().requestLog().size(); }
    std::size_t countSince(std::size_t from, const std::string& path) {
        std::string log = devserver().requestLog().substr(from);
        std::size_t count = 0;
        for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
        return count;
    }

    std::shared_ptr<Store> store;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
    WeatherScreen::DevicePosition position;
    int reviewRequests = 0;
    std::shared_ptr<WeatherScreen> screen;

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace dashboard_testing
