#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/sensors/FakeGeocoderBackend.h"
#include "platform/sensors/FakeHeadingService.h"
#include "platform/sensors/FakeLocationService.h"
#include "platform/sensors/FakePressureSource.h"
#include "state/Store.h"
#include "storage/DatabaseViewModel.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace location_testing {

// Settings for one scope; the previous values come back afterwards.
class ScopedSettings {
  public:
    explicit ScopedSettings(std::vector<std::pair<std::string, std::string>> values) {
        for (auto& [name, value] : values) {
            saved_.emplace_back(name, platform::core::Settings::value(name));
            platform::core::Settings::set(name, value);
        }
    }
    ~ScopedSettings() {
        for (const auto& [name, value] : saved_) platform::core::Settings::set(name, value);
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Every sensor source scripted, for one scope.
struct FakeSensors {
    std::shared_ptr<platform::sensors::FakeLocationService> position =
        std::make_shared<platform::sensors::FakeLocationService>();
    std::shared_ptr<platform::sensors::FakeGeocoderBackend> geocoder =
        std::make_shared<platform::sensors::FakeGeocoderBackend>();
    std::shared_ptr<platform::sensors::FakeHeadingService> compass =
        std::make_shared<platform::sensors::FakeHeadingService>();
    std::shared_ptr<platform::sensors::FakePressureSource> barometer =
        std::make_shared<platform::sensors::FakePressureSource>();

    FakeSensors() {
        platform::sensors::LocationService::install(position);
        platform::sensors::GeocoderBackend::install(geocoder);
        platform::sensors::HeadingService::install(compass);
        platform::sensors::PressureSource::install(barometer);
    }
    ~FakeSensors() {
        platform::sensors::LocationService::install(nullptr);
        platform::sensors::GeocoderBackend::install(nullptr);
        platform::sensors::HeadingService::install(nullptr);
        platform::sensors::PressureSource::install(nullptr);
    }
};

// A test against the shared devserver: its own home with the tables, a manual main queue, the
// backend and weather addresses at the devserver, fake sensors, and a fresh account-less user
// whose id the app state holds.
class DevserverPlacesTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        settings = std::make_unique<ScopedSettings>(std::vector<std::pair<std::string, std::string>>{
            {"BACKEND_BASE_URL", devserver().baseUrl()},
            {"WEATHERSTACK_BASE_URL", devserver().baseUrl()},
            {"WEATHERSTACK_KEY", "devserver-weatherstack-key"},
        });
        DatabaseViewModel tables;
        auto reply = devserver().post("api/1_7/login_later.php", "code=places-test-device");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(reply.body, match, std::regex("\"id\"\\s*:\\s*([0-9]+)")))
            << reply.body;
        idUser = std::stoll(match[1]);
        Store().idUser = idUser;
    }
    void TearDown() override {
        devserver().clearFaults();
        settings.reset();
    }

    // Adds a saved place on the backend directly; its id.
    std::int64_t addPlace(const std::string& name, const std::string& lat, const std::string& lon) {
        devserver().post("api/1_7/location_add.php",
                         "id_user=" + std::to_string(idUser) + "&name=" + name +
                             "&region=R&country=C&timezone_id=Europe%2FRome&utc_offset=1.0&latitude=" + lat +
                             "&longitude=" + lon);
        auto reply = devserver().post("api/1_7/location.php", "os=iOS&id_user=" + std::to_string(idUser));
        std::smatch match;
        std::regex ids("\"location_id\"\\s*:\\s*\\[([^\\]]*)\\]");
        if (!std::regex_search(reply.body, match, ids)) return 0;
        std::string list = match[1];
        return std::stoll(list.substr(list.rfind(',') + 1));
    }
    // Places a card on a saved place, so that its row is active.
    void placeCard(std::int64_t idLocation) {
        devserver().post("api/1_7/components_add.php",
                         "id_location=" + std::to_string(idLocation) + "&id_components=1");
    }

    // How many requests of the devserver's log name `path`.
    std::size_t requests(const std::string& path) {
        std::string log = devserver().requestLog();
        std::size_t n = 0;
        for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++n;
        return n;
    }

    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    FakeSensors sensors;
    std::unique_ptr<ScopedSettings> settings;
    std::int64_t idUser = 0;
};

}  // namespace location_testing
