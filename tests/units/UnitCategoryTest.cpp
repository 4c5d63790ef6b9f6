#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "units/UnitCategory.h"

namespace {

UserUnitsViewLocalDB rowWithOption(std::optional<std::int64_t> option) {
    UserUnitsViewLocalDB row = UserUnitsViewLocalDB::placeholder();
    row.id = 5;
    row.units_id = option;
    return row;
}

}  // namespace

TEST(UnitCategoryTest, TheSixCategoriesShareTwentyDistinctOptions) {
    struct Expected {
        UnitCategory category;
        std::vector<std::int64_t> options;
        const char* firstKey;
    };
    const std::vector<Expected> expected = {
        {UnitCategory::temperature, {1, 2, 3}, "temperature_celsius"},
        {UnitCategory::pressure, {4, 5, 6, 7, 8, 9}, "pressure_millibar"},
        {UnitCategory::distance, {10, 11}, "distance_kilometers"},
        {UnitCategory::wind, {16, 17, 18, 19, 20}, "wind_kmh"},
        {UnitCategory::time, {12, 13}, "time_24h"},
        {UnitCategory::precipitation, {14, 15}, "precipitation_metric"},
    };
    std::set<std::int64_t> all;
    for (const Expected& e : expected) {
        const UnitCategoryInfo& info = unitCategoryInfo(e.category);
        EXPECT_EQ(info.category, e.category);
        std::vector<std::int64_t> ids;
        for (const UnitOptionLabel& o : info.options) ids.push_back(o.id);
        EXPECT_EQ(ids, e.options);
        EXPECT_EQ(info.defaultOption(), e.options.front());
        EXPECT_EQ(info.labelKey(e.options.front()), e.firstKey);
        all.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(all.size(), 20u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 20);
}

TEST(UnitCategoryTest, TheActiveOptionIsTheFirstRowsWhenItBelongsToTheCategory) {
    // `chosen` is the reading of a screen that keeps its unit: none where the active option
    // falls back to the default for a stored row.
    struct Case {
        const char* what;
        UnitCategory category;
        std::vector<UserUnitsViewLocalDB> rows;
        std::int64_t active;
        std::optional<std::int64_t> chosen;
    };
    UserUnitsViewLocalDB placeholderId = rowWithOption(2);
    placeholderId.id = 0;
    UserUnitsViewLocalDB noId = rowWithOption(5);
    noId.id = std::nullopt;
    const std::vector<Case> cases = {
        {"the placeholder", UnitCategory::pressure, {UserUnitsViewLocalDB::placeholder()}, 4, 4},
        {"id 0 whatever the option", UnitCategory::temperature, {placeholderId}, 1, 1},
        {"no rows at all", UnitCategory::wind, {}, 16, 16},
        {"a stored option", UnitCategory::pressure, {rowWithOption(9)}, 9, 9},
        {"an absent id is no placeholder", UnitCategory::pressure, {noId}, 5, 5},
        {"only the first row counts", UnitCategory::distance, {rowWithOption(10), rowWithOption(11)}, 10, 10},
        {"an option of another category", UnitCategory::temperature, {rowWithOption(10)}, 1, std::nullopt},
        {"no option id", UnitCategory::precipitation, {rowWithOption(std::nullopt)}, 14, std::nullopt},
        {"an id outside every category", UnitCategory::time, {rowWithOption(21)}, 12, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(activeUnitOption(c.category, c.rows), c.active);
        EXPECT_EQ(chosenUnitOption(c.category, c.rows), c.chosen);
    }
    EXPECT_EQ(unitCategoryInfo(UnitCategory::temperature).labelKey(10), "temperature_celsius");
    EXPECT_EQ(unitCategoryInfo(UnitCategory::temperature).labelKey(2), "temperature_fahrenheit");
}

TEST(UnitCategoryTest, AUnitTableEntryIsFoundByOptionWithTheDefaultFirst) {
    struct Entry {
        std::int64_t option;
        const char* suffix;
    };
    constexpr std::array<Entry, 2> table = {{{UnitOption::kilometres, "km"}, {UnitOption::miles, "mi"}}};
    EXPECT_STREQ(unitEntry(table, UnitOption::miles).suffix, "mi");
    EXPECT_STREQ(unitEntry(table, UnitOption::kilometres).suffix, "km");
    EXPECT_STREQ(unitEntry(table, UnitOption::celsius).suffix, "km");
    EXPECT_EQ(findUnitEntry(table, UnitOption::celsius), nullptr);
    EXPECT_EQ(findUnitEntry(table, UnitOption::miles), &table[1]);
}
