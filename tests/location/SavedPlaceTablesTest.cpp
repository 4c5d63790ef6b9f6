// The saved-place mirror on a real database file: rows up to the shortest list, a refused row
// ending the table, rows in neither list, the saved order, and a database failure.
#include <gtest/gtest.h>

#include "location/SavedPlaceTables.h"
#include "platform/core/Console.h"
#include "platform/json/Decoder.h"
#include "platform/sql/Sql.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "support/TempHome.h"

namespace {

using platform::core::Console;

// A reply of five places: the device position, saved places in the order 3, 1, 2, and one place
// of another kind (`current` 2).
LocationUserComponentsViewResponse reply() {
    std::string json = R"({"response": 1,
        "location_id": [0, 11, 12, 13, 14], "location_id_user": [7, 7, 7, 7, 7],
        "location_active": [1, 1, 1, 1, 1], "location_current": [1, 0, 0, 0, 2],
        "location_location_order": [0, 3, 1, 2, 4],
        "location_name": ["Here", "Oslo", "Lima", "Rome", "Elsewhere"],
        "location_name_tag": ["", "", "", "", ""], "location_region": ["", "", "", "", ""],
        "location_country": ["", "NO", "PE", "IT", ""], "location_timezone_id": ["", "", "", "", ""],
        "location_utc_offset": [0, 1, -5, 1, 0],
        "location_latitude": ["45.1", "59.9", "-12.0", "41.9", "0"],
        "location_longitude": ["9.2", "10.7", "-77.0", "12.5", "0"],
        "location_last_update": ["", "", "", "", ""], "location_user_components_num": [28, 3, 0, 1, 0]})";
    auto decoded = platform::json::decode<LocationUserComponentsViewResponse>(json);
    EXPECT_TRUE(decoded) << json;
    return decoded.value_or(LocationUserComponentsViewResponse{});
}

std::vector<std::string> names(const std::vector<LocationUserComponentsViewLocalDB>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name.value_or("?"));
    return out;
}

class SavedPlaceTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { DatabaseViewModel(); }
    testing_support::TempHome home;
};

TEST_F(SavedPlaceTablesTest, TheDevicePositionApartFromTheSavedPlacesInTheirOrder) {
    Console::Capture console;
    auto rows = SavedPlaceTables::saveLocationComponentsNum(reply());
    ASSERT_TRUE(rows);
    EXPECT_EQ(names(rows->current), std::vector<std::string>{"Here"});
    EXPECT_EQ(names(rows->saved), (std::vector<std::string>{"Lima", "Rome", "Oslo"}));
    EXPECT_EQ(rows->saved[2].user_components_num, 3);
    EXPECT_EQ(rows->saved[0].utc_offset, -5.0);
    EXPECT_EQ(rows->saved[0].latitude, "-12.0");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"location not found"});

    // The place of another kind is stored, but in neither list.
    auto db = LocalDatabase::open();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->run(tables::location_user_components_view::table.select())->size(), 5u);
}

TEST_F(SavedPlaceTablesTest, RowsUpToTheShortestListAndARefusedRowEndsTheTable) {
    ASSERT_TRUE(SavedPlaceTables::saveLocationComponentsNum(reply()));
    // Three names: three rows, the device position and two saved places.
    auto three = reply();
    three.location_name = {{"Here", "Oslo", "Lima"}};
    auto shorter = SavedPlaceTables::saveLocationComponentsNum(three);
    ASSERT_TRUE(shorter);
    EXPECT_EQ(names(shorter->saved), (std::vector<std::string>{"Lima", "Oslo"}));

    // The third row repeats an id: the two before it are kept, the rest is not written.
    Console::Capture console;
    auto repeated = reply();
    repeated.location_id = {{0, 11, 11, 13, 14}};
    auto twice = SavedPlaceTables::saveLocationComponentsNum(repeated);
    ASSERT_TRUE(twice);
    EXPECT_EQ(names(twice->current), std::vector<std::string>{"Here"});
    EXPECT_EQ(names(twice->saved), std::vector<std::string>{"Oslo"});
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0], "deleted location");
    EXPECT_EQ(console.lines()[1].rfind("insertion failed: ", 0), 0u);

    // An absent list gives no rows at all.
    auto none = reply();
    none.location_country.reset();
    auto empty = SavedPlaceTables::saveLocationComponentsNum(none);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->current.empty());
    EXPECT_TRUE(empty->saved.empty());
}

TEST_F(SavedPlaceTablesTest, TheLocationTableFollowsTheSameRule) {
    LocationResponse places;
    auto full = reply();
    places.response = 1;
    places.location_id = full.location_id;
    places.location_id_user = full.location_id_user;
    places.location_active = full.location_active;
    places.location_current = full.location_current;
    places.location_location_order = full.location_location_order;
    places.location_name = full.location_name;
    places.location_name_tag = full.location_name_tag;
    places.location_region = full.location_region;
    places.location_country = full.location_country;
    places.location_timezone_id = full.location_timezone_id;
    places.location_utc_offset = full.location_utc_offset;
    places.location_latitude = full.location_latitude;
    places.location_longitude = full.location_longitude;
    places.location_last_update = full.location_last_update;
    auto rows = SavedPlaceTables::saveLocation(places);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->current.size(), 1u);
    EXPECT_EQ(rows->current[0].name, "Here");
    ASSERT_EQ(rows->saved.size(), 3u);
    EXPECT_EQ(rows->saved[0].name, "Lima");
}

TEST_F(SavedPlaceTablesTest, AMissingTableIsADatabaseFailure) {
    {
        auto db = LocalDatabase::open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute("DROP TABLE location_user_components_view"));
    }
    Console::Capture console;
    EXPECT_FALSE(SavedPlaceTables::saveLocationComponentsNum(reply()));
    EXPECT_TRUE(console.contains("delete failed: "));
    EXPECT_TRUE(console.contains("insertion failed: "));
}

}  // namespace
