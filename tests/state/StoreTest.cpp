#include <gtest/gtest.h>

#include "platform/core/UserDefaults.h"
#include "state/Store.h"
#include "support/TempHome.h"

using platform::core::UserDefaults;

TEST(StoreTest, EmptyDefaultsGiveEmptyTextFalseAndZero) {
    testing_support::TempHome home;
    Store store;
    for (const auto* field : {&store.uuId, &store.currentLocation, &store.currentLat, &store.currentLon,
                              &store.lastWeatherUpdatedDate, &store.lastReviewRequestDate_1_6_2,
                              &store.mapsCurrentDefaultLayerName})
        EXPECT_EQ(field->get(), "") << field->key();
    for (const auto* field : {&store.hasLaunchedOnce, &store.appleLogin, &store.emailLogin, &store.laterLogin,
                              &store.needAppUpdate, &store.reviewUserAnsweredWith_1_6_2})
        EXPECT_FALSE(field->get()) << field->key();
    EXPECT_EQ(store.idUser.get(), 0);
    EXPECT_EQ(store.mapsCurrentDefaultLayer.get(), 0);
}

TEST(StoreTest, EveryFieldWritesItsOwnKeyWithItsType) {
    testing_support::TempHome home;
    {
        Store store;
        store.uuId = "0f8fad5b-d9cb-469f-a165-70867728950e";
        store.hasLaunchedOnce = true;
        store.appleLogin = true;
        store.emailLogin = true;
        store.laterLogin = true;
        store.idUser = 42;
        store.currentLocation = "Roma";
        store.currentLat = "41.9";
        store.currentLon = "12.5";
        store.lastWeatherUpdatedDate = "2026-12-21 10:00";
        store.needAppUpdate = true;
        store.reviewUserAnsweredWith_1_6_2 = true;
        store.lastReviewRequestDate_1_6_2 = "2026-12-20 09:00";
        store.mapsCurrentDefaultLayer = 3;
        store.mapsCurrentDefaultLayerName = "pressure_new";
    }
    auto& d = UserDefaults::standard();
    struct Expect {
        const char* key;
        platform::core::DefaultsValue value;
    };
    const Expect expected[] = {
        {"uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e")},
        {"hasLaunchedOnce", true},
        {"appleLogin", true},
        {"emailLogin", true},
        {"laterLogin", true},
        {"id_user", std::int64_t{42}},
        {"current_location", std::string("Roma")},
        {"current_lat", std::string("41.9")},
        {"current_lon", std::string("12.5")},
        {"lastWeatherUpdatedDate", std::string("2026-12-21 10:00")},
        {"needAppUpdate", true},
        {"reviewUserAnsweredWith_1_6_2", true},
        {"lastReviewRequestDate_1_6_2", std::string("2026-12-20 09:00")},
        {"mapsCurrentDefaultLayer", std::int64_t{3}},
        {"mapsCurrentDefaultLayerName", std::string("pressure_new")},
    };
    for (const auto& e : expected) EXPECT_EQ(d.object(e.key), e.value) << e.key;
    EXPECT_EQ(d.keys().size(), std::size(expected));

    Store reloaded;
    EXPECT_EQ(reloaded.idUser.get(), 42);
    EXPECT_EQ(reloaded.currentLocation.get(), "Roma");
    EXPECT_TRUE(reloaded.isSignedIn());
}

TEST(StoreTest, AnEqualAssignmentStillWritesAndNotifies) {
    testing_support::TempHome home;
    Store store;
    int willChange = 0;
    auto sub = store.objectWillChange.sink([&] { ++willChange; });
    store.laterLogin = false;
    EXPECT_EQ(willChange, 1);
    EXPECT_TRUE(UserDefaults::standard().object("laterLogin").has_value());
    store.laterLogin.modify([](bool& v) { v = !v; });
    EXPECT_EQ(willChange, 2);
    EXPECT_TRUE(UserDefaults::standard().boolean("laterLogin"));
}

TEST(StoreTest, ValuesStoredInOtherFormsConvertLikeTheTypedReaders) {
    testing_support::TempHome home;
    auto& d = UserDefaults::standard();
    d.set("id_user", std::string("77"));
    d.set("current_lat", 41.5);
    d.set("appleLogin", std::int64_t{1});
    Store store;
    EXPECT_EQ(store.idUser.get(), 77);
    EXPECT_EQ(store.currentLat.get(), "41.5");
    EXPECT_TRUE(store.appleLogin.get());
}

TEST(StoreTest, InstancesSeeEachOthersChangesOnlyWhenCreated) {
    testing_support::TempHome home;
    Store early;
    UserDefaults::standard().set("id_user", std::int64_t{9});
    Store late;
    EXPECT_EQ(early.idUser.get(), 0);
    EXPECT_EQ(late.idUser.get(), 9);
    early.idUser = 5;  // overwrites what the other wrote
    EXPECT_EQ(UserDefaults::standard().integer("id_user"), 5);
    UserDefaults::standard().removeObject("id_user");
    EXPECT_EQ(Store().idUser.get(), 0);
}
