/*
 * Checks how the widget reads the saved places that the app keeps as four parallel text arrays in
 * a shared defaults suite. One test writes the arrays by hand to fix the rules for uneven,
 * repeated or wrongly typed data, and another compares the lists offered by the two location
 * providers. The last one reads while a second thread rewrites the store.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WidgetTestSupport.h"
#include "support/TempHome.h"
#include "widget/LocationProviders.h"

namespace {

using platform::core::UserDefaults;

TEST(UserLocationStructTest, ReadsTheParallelArraysUpToTheShortest) {
    testing_support::TempHome home;
    auto& store = UserDefaults::suite(appGroupSuiteName());
    EXPECT_TRUE(readSavedLocations().empty());  // no "location_id"

    store.set("location_id", std::vector<std::string>{"0", "12", "12"});
    store.set("location_name", std::vector<std::string>{"Current position", "Roma", "Roma bis"});
    store.set("location_latitude", std::vector<std::string>{"0", "41.9"});
    store.set("location_longitude", std::vector<std::string>{"0", "12.5", "7"});
    // The arrays hold 3, 3, 2 and 3 items, so two places come out and "Roma bis" is dropped for
    // want of a latitude.
    EXPECT_EQ(readSavedLocations(), (std::vector<UserLocationStruct>{{"0", "Current position", "0", "0"},
                                                                     {"12", "Roma", "41.9", "12.5"}}));

    store.set("location_latitude", std::vector<std::string>{"0", "41.9", "not a number"});
    auto places = readSavedLocations();
    ASSERT_EQ(places.size(), 3u);  // nothing checked, repeated ids kept
    EXPECT_EQ(places[2].latitude, "not a number");
    EXPECT_EQ(places[1].id(), places[2].id());

    store.set("location_name", std::int64_t{5});  // not an array of texts: read as empty
    EXPECT_TRUE(readSavedLocations().empty());
}

TEST(UserLocationStructTest, TheAppsSingleEntryIsOnePlace) {
    testing_support::TempHome home;
    widget_testing::writeStore({{"0", "Current position", "0", "0"}}, "0");
    auto places = CurrentLocationProvider().savedLocations();
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].id(), "0");
    // Both widgets must offer the same list, whichever provider is asked.
    EXPECT_EQ(ForecastLocationProvider().savedLocations(), places);
}

// The app rewrites the store while a widget reads it: every read sees whole arrays of one
// write or the other, never a damaged file.
TEST(UserLocationStructTest, NoTornReadWhileTheAppWrites) {
    testing_support::TempHome home;
    // The two lists differ in length and in every name after the first, so a mixture of both
    // writes would equal neither.
    const std::vector<UserLocationStruct> two{{"0", "Here", "0", "0"}, {"5", "Oslo", "59.9", "10.7"}};
    const std::vector<UserLocationStruct> three{
        {"0", "Here", "0", "0"}, {"6", "Lima", "-12.0", "-77.0"}, {"7", "Pisa", "43.7", "10.4"}};
    widget_testing::writeStore(two, "0");
    std::atomic<bool> stop{false};
    std::thread app([&] {
        // Even passes write three places and odd ones two, so each write changes the arrays.
        for (int i = 0; i < 60; ++i) widget_testing::writeStore(i % 2 ? two : three, "0");
        stop = true;
    });
    auto names = [](const std::vector<UserLocationStruct>& places) {
        std::vector<std::string> out;
        for (const auto& p : places) out.push_back(p.location_name);
        return out;
    };
    auto& store = UserDefaults::suite(appGroupSuiteName());
    int reads = 0;
    // Reading goes on until the writer has finished, so the number of reads varies from run to run
    // and only zero is a failure.
    while (!stop) {
        auto read = store.stringArray("location_name");
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == names(two) || *read == names(three));
        EXPECT_LE(readSavedLocations().size(), 3u);
        ++reads;
    }
    app.join();
    EXPECT_GT(reads, 0);
    // A file under this name would mean that a read had met a store it could not parse.
    EXPECT_FALSE(
        std::filesystem::exists(home.path() / "Preferences" / (appGroupSuiteName() + ".defaults.damaged")));
}

}  // namespace
