#include <gtest/gtest.h>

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
    struct Case {
        const char* what;
        UnitCategory category;
        std::vector<UserUnitsViewLocalDB> rows;
        std::int64_t active;
    };
    const std::vector<Case> cases = {
        {"the placeholder", UnitCategory::pressure, {UserUnitsViewLocalDB::placeholder()}, 4},
        {"no rows at all", UnitCategory::wind, {}, 16},
        {"a stored option", UnitCategory::pressure, {rowWithOption(9)}, 9},
        {"only the first row counts", UnitCategory::distance, {rowWithOption(10), rowWithOption(11)}, 10},
        {"an option of another category", UnitCategory::temperature, {rowWithOption(10)}, 1},
        {"no option id", UnitCategory::precipitation, {rowWithOption(std::nullopt)}, 14},
        {"an id outside every category", UnitCategory::time, {rowWithOption(21)}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(activeUnitOption(c.category, c.rows), c.active);
    }
    EXPECT_EQ(unitCategoryInfo(UnitCategory::temperature).labelKey(10), "temperature_celsius");
    EXPECT_EQ(unitCategoryInfo(UnitCategory::temperature).labelKey(2), "temperature_fahrenheit");
}
