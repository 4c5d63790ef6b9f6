// Reverse geocoding: the pace of one request a second with the newest coordinate winning (on a
// scripted service), and geocode-glib's Nominatim client against the devserver's /reverse.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "platform/core/ManualMainQueue.h"
#include "platform/sensors/FakeGeocoderBackend.h"
#include "platform/sensors/NominatimGeocoderBackend.h"
#include "platform/sensors/ReverseGeocoder.h"
#include "support/DevserverFixture.h"

namespace {

using namespace platform::sensors;

// geocode-glib keeps replies in the user's cache folder: this program keeps them in its own,
// so that no run answers from an earlier one. (Read by GLib once, before the first use.)
const bool privateCache = [] {
    auto folder =
        std::filesystem::temp_directory_path() / ("stratovane-geocode-cache-" + std::to_string(::getpid()));
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    return true;
}();

struct Answer {
    std::optional<std::vector<Placemark>> placemarks;
    std::optional<std::string> error;
};

class ReverseGeocoderPaceTest : public ::testing::Test {
  protected:
    void SetUp() override { GeocoderBackend::install(fake); }
    void TearDown() override { GeocoderBackend::install(nullptr); }

    ReverseGeocoder::Completion record(std::vector<std::string>& into) {
        return [&into](std::optional<std::vector<Placemark>> p, std::optional<std::string>) {
            into.push_back(p && !p->empty() ? p->front().locality.value_or("-") : "error");
        };
    }

    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    std::shared_ptr<FakeGeocoderBackend> fake = std::make_shared<FakeGeocoderBackend>();
};

TEST_F(ReverseGeocoderPaceTest, OneRequestASecondAndTheNewestWaitingCoordinateWins) {
    ReverseGeocoder first, second;
    std::vector<std::string> heardFirst, heardSecond;
    first.reverseGeocodeLocation(1, 1, record(heardFirst));  // leaves at once
    first.reverseGeocodeLocation(2, 2, record(heardFirst));  // waits...
    first.reverseGeocodeLocation(3, 3, record(heardFirst));  // ...and takes the place of (2, 2)
    second.reverseGeocodeLocation(4, 4, record(heardSecond));
    ASSERT_EQ(fake->requests().size(), 1u);

    queue->advance(0.99);
    EXPECT_EQ(fake->requests().size(), 1u);
    queue->advance(0.02);
    ASSERT_EQ(fake->requests().size(), 2u);
    EXPECT_EQ(fake->requests()[1].latitude, 3);
    queue->advance(1.0);
    ASSERT_EQ(fake->requests().size(), 3u);
    EXPECT_EQ(fake->requests()[2].latitude, 4);

    EXPECT_TRUE(fake->answer(1, FakeGeocoderBackend::place("Three")));
    EXPECT_TRUE(fake->answer(0, FakeGeocoderBackend::place("One")));
    EXPECT_TRUE(fake->answer(2, {std::nullopt, "no place"}));
    queue->runUntilIdle();
    EXPECT_EQ(heardFirst, (std::vector<std::string>{"Three", "One"}));
    EXPECT_EQ(heardSecond, (std::vector<std::string>{"error"}));
}

TEST_F(ReverseGeocoderPaceTest, ADestroyedGeocoderCancelsItsLookups) {
    std::vector<std::string> heard;
    {
        ReverseGeocoder geocoder;
        geocoder.reverseGeocodeLocation(1, 1, record(heard));
        geocoder.reverseGeocodeLocation(2, 2, record(heard));
    }
    EXPECT_FALSE(fake->answer(0, FakeGeocoderBackend::place("One")));
    queue->advance(2);
    EXPECT_EQ(fake->requests().size(), 1u) << "the waiting lookup never leaves";
    EXPECT_TRUE(heard.empty());
}

TEST(NominatimLocalityTest, TheCityThenTheTownThenTheVillage) {
    struct Case {
        const char* json;
        std::optional<std::string> locality;
    };
    const Case cases[] = {
        {R"({"address": {"city": "Milan", "town": "T", "village": "V"}})", "Milan"},
        {R"({"address": {"town": "Rho", "village": "V"}})", "Rho"},
        {R"({"address": {"village": "Arese", "road": "Via Roma"}})", "Arese"},
        {R"({"address": {"road": "Via Roma", "country": "Italia"}})", std::nullopt},
        {R"({"error": "Unable to geocode"})", std::nullopt},
        {R"({"address": {"city": 3}})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NominatimGeocoderBackend::localityOf(c.json), c.locality) << c.json;
}

class NominatimGeocoderTest : public testing_support::DevserverSuite {
  protected:
    // Runs geocode-glib's lookup and the GLib main context until it answers.
    Answer lookUp(double latitude, double longitude) {
        NominatimGeocoderBackend backend(devserver().baseUrl());
        std::optional<Answer> answer;
        auto request = backend.reverse(latitude, longitude, [&](GeocoderBackend::Result r) {
            answer = Answer{std::move(r.placemarks), std::move(r.error)};
        });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            if (!g_main_context_iteration(nullptr, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Answer{});
    }
    // A coordinate near `latitude`, `longitude` that no earlier run asked for.
    static double jitter(double value) {
        static std::mt19937 random(std::random_device{}());
        return value + std::uniform_real_distribution<double>(-1e-4, 1e-4)(random);
    }
};

TEST_F(NominatimGeocoderTest, NamesTheBuiltInCityAndReportsAPlaceItCannotName) {
    Answer milan = lookUp(jitter(45.4642), jitter(9.19));
    ASSERT_TRUE(milan.placemarks) << milan.error.value_or("");
    ASSERT_EQ(milan.placemarks->size(), 1u);
    EXPECT_EQ(milan.placemarks->front().locality, "Milan");
    EXPECT_EQ(milan.placemarks->front().country, "Italy");
    EXPECT_NE(devserver().requestLog().find("/reverse"), std::string::npos);

    Answer ocean = lookUp(jitter(0.0), jitter(-30.0));
    EXPECT_FALSE(ocean.placemarks);
    EXPECT_TRUE(ocean.error);
}

TEST_F(NominatimGeocoderTest, ATownOrAVillageIsTheLocalityToo) {
    for (const char* kind : {"town", "village"}) {
        SCOPED_TRACE(kind);
        testing_support::DevserverFault fault;
        fault.path = "/reverse";
        fault.body =
            std::string(R"({"place_id": 1, "lat": "45.53", "lon": "9.04", "display_name": "Rho, Italia",)") +
            R"("address": {")" + kind + R"(": "Rho", "country": "Italia"}})";
        ASSERT_TRUE(devserver().setFault(fault));
        Answer rho = lookUp(jitter(45.53), jitter(9.04));
        ASSERT_TRUE(rho.placemarks) << rho.error.value_or("");
        EXPECT_EQ(rho.placemarks->front().locality, "Rho");
        devserver().clearFaults();
    }
}

}  // namespace
