#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <functional>
#include <unordered_set>
#include <vector>

#include "storage/ComponentLocalDB.h"
#include "storage/ComponentUserComponentsLocalDB.h"
#include "storage/ComponentsLocalDB.h"
#include "storage/ComponentsUserComponentsLocalDB.h"
#include "storage/LocationLocalDB.h"
#include "storage/LocationLocalUserComponentsLocalDB.h"
#include "storage/LocationUserComponentsLocalDB.h"
#include "storage/LocationUserComponentsViewLocalDB.h"
#include "storage/UserComponentsComponentLocalDB.h"
#include "storage/UserComponentsComponentsLocalDB.h"
#include "storage/UserComponentsLocalDB.h"
#include "storage/UserLocalDB.h"
#include "storage/UserUnitsViewLocalDB.h"

namespace {

template <typename T>
std::size_t hashOf(const T& value) {
    return std::hash<T>{}(value);
}

UserComponentsComponentsLocalDB card(std::int64_t id) {
    return {id, 7, 0, 30 + id, 1, id};
}

// The four records whose identity is a UUID made at construction, each with a
// way to build one from fixed arguments and to change one changeable field.
struct MakeUserComponents {
    static UserComponentsLocalDB make() { return {7, "41.9", "12.5", {}}; }
    static void change(UserComponentsLocalDB& r) { r.location_latitude = "45.4"; }
};
struct MakeUserComponentsComponent {
    static UserComponentsComponentLocalDB make() {
        return {3, 1, "Sun", "Sole", "Sol", "Soleil", "Sonne", "Sun", "41.9", "12.5", {card(1)}};
    }
    static void change(UserComponentsComponentLocalDB& r) { r.components.push_back(card(2)); }
};
struct MakeComponentUserComponents {
    static ComponentUserComponentsLocalDB make() { return {3, 1, "Sun", "Sole", "Sol", "Soleil", "Sonne"}; }
    static void change(ComponentUserComponentsLocalDB& r) { r.component_order = 2; }
};
struct MakeComponentsUserComponents {
    static ComponentsUserComponentsLocalDB make() {
        return {31, 1, "Dial", "Quadrante", "Dial", "Cadran", "Zifferblatt"};
    }
    static void change(ComponentsUserComponentsLocalDB& r) { r.name_de_components = "Anzeige"; }
};

template <typename Maker>
class FreshIdentityRecordTest : public ::testing::Test {};
using FreshIdentityMakers = ::testing::Types<MakeUserComponents, MakeUserComponentsComponent,
                                             MakeComponentUserComponents, MakeComponentsUserComponents>;
TYPED_TEST_SUITE(FreshIdentityRecordTest, FreshIdentityMakers);

}  // namespace

TYPED_TEST(FreshIdentityRecordTest, EachConstructionIsANewIdentityAndACopyKeepsIt) {
    auto a = TypeParam::make();
    auto b = TypeParam::make();
    EXPECT_NE(a.id.uuidString(), b.id.uuidString());
    EXPECT_FALSE(a == b);

    auto copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(hashOf(copy), hashOf(a));
    TypeParam::change(copy);
    EXPECT_FALSE(copy == a);
    EXPECT_EQ(copy.id.uuidString(), a.id.uuidString());
}

TEST(LocalDBRecordsTest, CardsWithTheSameValuesAreEqualHashAlikeAndShareIdentity) {
    UserComponentsComponentsLocalDB a{12, 7, 1, 31, 2, 4};
    UserComponentsComponentsLocalDB b{12, 7, 1, 31, 2, 4};
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));
    EXPECT_EQ(a.id, b.id);
    b.id_skin = 3;
    EXPECT_NE(a, b);
}

TEST(LocalDBRecordsTest, AKindHoldsNoCardsUnlessGivenAndCardOrderCounts) {
    UserComponentsComponentLocalDB kind(3, 1, "Sun", "Sole", "Sol", "Soleil", "Sonne", "", "41.9", "12.5");
    EXPECT_TRUE(kind.components.empty());

    auto reordered = kind;
    kind.components = {card(1), card(2)};
    reordered.components = {card(2), card(1)};
    EXPECT_FALSE(kind == reordered);
    std::reverse(reordered.components.begin(), reordered.components.end());
    EXPECT_TRUE(kind == reordered);
}

TEST(LocalDBRecordsTest, AbsentFieldsEqualEachOtherAndDifferFromZeroAndEmptyText) {
    EXPECT_EQ(ComponentLocalDB{}, ComponentLocalDB{});
    EXPECT_EQ(ComponentsLocalDB{}, ComponentsLocalDB{});
    EXPECT_EQ(LocationLocalDB{}, LocationLocalDB{});
    EXPECT_EQ(LocationUserComponentsViewLocalDB{}, LocationUserComponentsViewLocalDB{});
    EXPECT_EQ(UserUnitsViewLocalDB{}, UserUnitsViewLocalDB{});
    EXPECT_EQ(hashOf(LocationLocalDB{}), hashOf(LocationLocalDB{}));

    LocationLocalDB noOffset{};
    LocationLocalDB zeroOffset{};
    zeroOffset.utc_offset = 0.0;
    EXPECT_NE(noOffset, zeroOffset);
    EXPECT_NE(hashOf(noOffset), hashOf(zeroOffset));

    ComponentLocalDB noName{1, 57, 1, std::nullopt};
    ComponentLocalDB emptyName{1, 57, 1, ""};
    EXPECT_NE(noName, emptyName);
    EXPECT_NE(hashOf(noName), hashOf(emptyName));

    // The placeholder unit row is present zeros and empty texts, not absent fields.
    UserUnitsViewLocalDB placeholder = UserUnitsViewLocalDB::placeholder();
    EXPECT_NE(placeholder, UserUnitsViewLocalDB{});
    EXPECT_EQ(placeholder.id, 0);
    EXPECT_EQ(placeholder.units_id, 0);
    EXPECT_EQ(placeholder.last_update, "");
}

TEST(LocalDBRecordsTest, EveryFieldTakesPartInEqualityAndHash) {
    // Changing any one field of a full record makes it unequal; equal records
    // hash alike, so the records work as keys of hashed sets.
    const UserUnitsViewLocalDB full{9,         42,         2,       "Pressure", "Pressione",
                                    "Presión", "Pression", "Druck", 7,          "hPa",
                                    "hPa",     "hPa",      "hPa",   "hPa",      "2026-12-21 10:00:00"};
    std::vector<std::function<void(UserUnitsViewLocalDB&)>> changes = {
        [](auto& r) { r.id = 10; },          [](auto& r) { r.id_user = 43; },
        [](auto& r) { r.unit_id = 3; },      [](auto& r) { r.unit_name_de = "Luftdruck"; },
        [](auto& r) { r.units_id = 8; },     [](auto& r) { r.units_name_it = "kPa"; },
        [](auto& r) { r.last_update = ""; }, [](auto& r) { r.units_name_de = std::nullopt; },
    };
    std::unordered_set<UserUnitsViewLocalDB> seen{full};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        auto changed = full;
        changes[i](changed);
        EXPECT_NE(changed, full);
        EXPECT_TRUE(seen.insert(changed).second);
    }
    EXPECT_FALSE(seen.insert(full).second);

    LocationUserComponentsViewLocalDB rome{
        5,      42,           1, 0, 1, "Rome", std::nullopt, "Lazio", "Italy", "Europe/Rome", 1.0, "41.9",
        "12.5", "2026-12-21", 4};
    auto sameButCount = rome;
    sameButCount.user_components_num = 5;
    std::vector<LocationUserComponentsViewLocalDB> list = {sameButCount, rome};
    EXPECT_EQ(std::find(list.begin(), list.end(), rome) - list.begin(), 1);
}

// The profile and the two place-name records have identity only.
static_assert(!std::equality_comparable<UserLocalDB>);
static_assert(!std::equality_comparable<LocationLocalUserComponentsLocalDB>);
static_assert(!std::equality_comparable<LocationUserComponentsLocalDB>);
static_assert(std::equality_comparable<UserComponentsLocalDB>);
