#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"

using namespace dashboard_testing;
using platform::core::Clock;
using platform::core::Date;

namespace {

Date at(const std::string& minute, double seconds = 0) {
    return WeatherScreen::minuteDate(minute).value().addingTimeInterval(seconds);
}

}  // namespace

// What the tab does when it is shown, by the location authorisation: the permission screens, or
// the whole load start (review bookkeeping, unit reload, update flag, layout, stamp).
TEST_F(WeatherScreenTest, AppearanceFollowsTheLocationAuthorisation) {
    struct Case {
        std::optional<int> authorization;
        std::int64_t status;
        bool loads;
    };
    Clock::pin(at("2024-05-01 12:00", 30));
    for (const Case& c : std::vector<Case>{{std::nullopt, 0, false},
                                           {0, -6, false},
                                           {1, -5, false},
                                           {2, -5, false},
                                           {3, 0, true},
                                           {4, 0, true},
                                           {5, 0, false}}) {
        SCOPED_TRACE(c.authorization ? std::to_string(*c.authorization) : "absent");
        store->lastWeatherUpdatedDate = "";
        store->lastReviewRequestDate_1_6_2 = "";
        store->needAppUpdate = true;
        position.authorizationStatus = c.authorization;
        screen = makeScreen();
        const auto layouts = requestCount(devserver(), kLayoutPath);
        const auto units = requestCount(devserver(), kUnitsPath);
        screen->checkMotionPermission();
        EXPECT_EQ(screen->userComponentsLoaded.get(), c.status);
        if (c.loads) {
            // The load starts from the main queue, after the appearance.
            EXPECT_EQ(store->lastWeatherUpdatedDate.get(), "");
            ASSERT_TRUE(drainUntil(*queue, [&] { return requestCount(devserver(), kLayoutPath) > layouts; }));
            EXPECT_EQ(store->lastWeatherUpdatedDate.get(), "2024-05-01 12:00");
            EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-05-01 12:00");
            EXPECT_FALSE(store->needAppUpdate.get());
            ASSERT_TRUE(drainUntil(*queue, [&] { return requestCount(devserver(), kUnitsPath) > units; }));
        } else {
            drainAfterRequests(*queue, devserver(), kLayoutPath, layouts);
            EXPECT_EQ(requestCount(devserver(), kLayoutPath), layouts);
            EXPECT_EQ(requestCount(devserver(), kUnitsPath), units);
            EXPECT_EQ(store->lastWeatherUpdatedDate.get(), "");
            EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "");
            EXPECT_TRUE(store->needAppUpdate.get());
        }
        screen->disappeared();
    }
}

TEST_F(WeatherScreenTest, TheTabShownTwiceInAMinuteLoadsTwice) {
    Clock::pin(at("2024-05-01 12:00", 10));
    const auto layouts = requestCount(devserver(), kLayoutPath);
    screen->checkMotionPermission();
    queue->runUntilIdle();
    screen->disappeared();
    Clock::pin(at("2024-05-01 12:00", 40));
    screen->checkMotionPermission();
    ASSERT_TRUE(drainUntil(*queue, [&] { return requestCount(devserver(), kLayoutPath) == layouts + 2; }));
    EXPECT_EQ(store->lastWeatherUpdatedDate.get(), "2024-05-01 12:00");
}

// A stamp of 12:00: a return at 12:05 (any second) is fresh, at 12:06 stale; an empty or
// unreadable stamp is stale; no internet and maintenance always go back to loading.
TEST_F(WeatherScreenTest, TheReturnToTheForegroundDecidesByTheStampsAge) {
    struct Case {
        const char* stamp;
        const char* now;
        double seconds;
        std::int64_t statusBefore;
        bool needAppUpdate;
        std::int64_t statusAfter;
        bool alert;
    };
    for (const Case& c : std::vector<Case>{
             {"2024-05-01 12:00", "2024-05-01 12:05", 59, 1, false, 1, false},
             {"2024-05-01 12:00", "2024-05-01 12:06", 0, 1, false, 0, false},
             {"2024-05-01 12:00", "2024-05-01 12:01", 0, -3, false, 0, false},
             {"2024-05-01 12:00", "2024-05-01 12:01", 0, -4, false, 0, false},
             {"2024-05-01 12:00", "2024-05-01 12:03", 0, 1, true, -2, true},
             {"", "2024-05-01 12:03", 0, 1, true, 0, false},
             {"yesterday", "2024-05-01 12:03", 0, 1, false, 0, false},
         }) {
        SCOPED_TRACE(std::string(c.stamp) + " at " + c.now);
        Clock::pin(at(c.now, c.seconds));
        screen = makeScreen();
        store->lastWeatherUpdatedDate = c.stamp;
        store->needAppUpdate = c.needAppUpdate;
        screen->userComponentsLoaded = c.statusBefore;
        screen->allWeatherDataLoaded = 1;
        screen->showingAlert = false;
        platform::core::Console::Capture console;
        screen->onEnterForeground();
        EXPECT_TRUE(console.contains("Moving back to the foreground!"));
        EXPECT_EQ(screen->userComponentsLoaded.get(), c.statusAfter);
        EXPECT_EQ(screen->allWeatherDataLoaded.get(), c.statusAfter == 0 ? 0 : 1);
        EXPECT_EQ(screen->showingAlert.get(), c.alert);
    }
}

TEST_F(WeatherScreenTest, TheMoveToTheBackgroundOnlyLeavesALine) {
    screen->userComponentsLoaded = 1;
    platform::core::Console::Capture console;
    screen->onResignActive();
    EXPECT_TRUE(console.contains("Moving to the background!"));
    EXPECT_EQ(screen->userComponentsLoaded.get(), 1);
}

// A review date of 10:00: two days later to the minute nothing, one minute more one request.
TEST_F(WeatherScreenTest, TheReviewIsAskedForOnceTwoDaysAfterTheFirstShowing) {
    Clock::pin(at("2024-05-01 10:00", 20));
    screen->reviewPromptDates();
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-05-01 10:00");
    EXPECT_FALSE(store->reviewUserAnsweredWith_1_6_2.get());
    EXPECT_EQ(reviewRequests, 0);

    Clock::pin(at("2024-05-03 10:00", 59));
    screen->reviewPromptDates();
    EXPECT_EQ(reviewRequests, 0);
    Clock::pin(at("2024-05-03 10:01"));
    screen->reviewPromptDates();
    EXPECT_EQ(reviewRequests, 1);
    EXPECT_TRUE(store->reviewUserAnsweredWith_1_6_2.get());
    Clock::pin(at("2024-06-03 10:01"));
    screen->reviewPromptDates();
    EXPECT_EQ(reviewRequests, 1);
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-05-01 10:00");

    // A date that does not read counts as none: it is written anew and nothing is asked.
    store->lastReviewRequestDate_1_6_2 = "1 May 2024";
    screen->reviewPromptDates();
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-06-03 10:01");
    EXPECT_FALSE(store->reviewUserAnsweredWith_1_6_2.get());
    EXPECT_EQ(reviewRequests, 1);
}

TEST_F(WeatherScreenTest, TheSignalsResetTheScreenOrOnlyTurnThePage) {
    auto loaded = [&] {
        screen->userComponentsLoaded = 1;
        screen->allWeatherDataLoaded = 1;
        screen->selected_location = 2;
        screen->userComponentsVM->userComponentsLocalDB = {UserComponentsLocalDB(3, "", "", {}),
                                                           UserComponentsLocalDB(12, "", "", {})};
    };
    // A place chosen on the places tab: only the page changes.
    loaded();
    screen->localLocation = {{1, 3, "Milan"}};
    screen->location = {{2, 12, "Rome"}};
    settings->selectLocationId = 12;
    settings->updateDashboardFromLocation = true;
    settings->moveToDashboard = true;
    screen->onMoveToDashboard(true);
    EXPECT_FALSE(settings->moveToDashboard.get());
    EXPECT_FALSE(settings->updateDashboardFromLocation.get());
    EXPECT_EQ(screen->selected_location.get(), 1);
    EXPECT_EQ(screen->userComponentsLoaded.get(), 1);
    EXPECT_EQ(screen->userComponentsVM->userComponentsLocalDB->size(), 2u);

    struct Case {
        const char* name;
        platform::observe::Published<bool> UserSettings::*signal;
        void (WeatherScreen::*handler)(bool);
        std::int64_t page;
    };
    for (const Case& c :
         std::vector<Case>{{"move", &UserSettings::moveToDashboard, &WeatherScreen::onMoveToDashboard, 2},
                           {"update", &UserSettings::updateDashboard, &WeatherScreen::onUpdateDashboard, 2},
                           {"delete", &UserSettings::updateDashboardAfterLocationDelete,
                            &WeatherScreen::onUpdateDashboardAfterLocationDelete, 0}}) {
        SCOPED_TRACE(c.name);
        loaded();
        ((*settings).*c.signal) = true;
        ((*screen).*c.handler)(false);  // false is ignored
        EXPECT_EQ(screen->userComponentsLoaded.get(), 1);
        ((*screen).*c.handler)(true);
        EXPECT_FALSE(((*settings).*c.signal).get());
        EXPECT_EQ(screen->userComponentsLoaded.get(), 0);
        EXPECT_EQ(screen->allWeatherDataLoaded.get(), 0);
        EXPECT_TRUE(screen->userComponentsVM->userComponentsLocalDB->empty());
        EXPECT_EQ(screen->selected_location.get(), c.page);
    }
}

TEST_F(WeatherScreenTest, AnAuthorisationChangeSetsThePermissionScreensOrLoadsAgain) {
    screen->userComponentsLoaded = 1;
    screen->authorizationPublished(4);  // the value the screen starts with
    screen->authorizationPublished(4);  // no change
    EXPECT_EQ(screen->userComponentsLoaded.get(), 1);
    for (auto [status, screenStatus] : std::vector<std::pair<std::optional<int>, std::int64_t>>{
             {2, -5}, {1, -5}, {0, -6}, {std::nullopt, -6}, {7, -6}, {3, 0}}) {
        screen->authorizationPublished(status);
        EXPECT_EQ(screen->userComponentsLoaded.get(), screenStatus);
    }
}

TEST_F(WeatherScreenTest, TheAppearanceSetsTheTextSizeDefaultsTheSignOutAndTheTwilightSignal) {
    position.authorizationStatus = 2;
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.removeObject("fontSystemTextSize");
    defaults.removeObject("fontSliderValue");
    store->laterLogin = true;
    settings->logOutUnregisteredUser = true;
    settings->deepLink_twilight = 1;
    screen->checkMotionPermission();
    EXPECT_TRUE(defaults.boolean("fontSystemTextSize"));
    EXPECT_EQ(defaults.doubleValue("fontSliderValue"), 3);
    // The sign-out runs from the main queue, after the appearance.
    EXPECT_TRUE(store->laterLogin.get());
    queue->runUntilIdle();
    EXPECT_FALSE(store->laterLogin.get());
    EXPECT_FALSE(settings->logOutUnregisteredUser.get());
    queue->advance(0.9);
    EXPECT_EQ(settings->deepLink_twilight.get(), 1);
    queue->advance(0.1);
    EXPECT_EQ(settings->deepLink_twilight.get(), 0);

    // Keys present stay; an account-less sign-out with no account-less user only clears the signal;
    // another twilight value stays.
    defaults.set("fontSystemTextSize", false);
    defaults.set("fontSliderValue", 1.0);
    store->laterLogin = false;
    store->emailLogin = true;
    settings->logOutUnregisteredUser = true;
    settings->deepLink_twilight = 2;
    screen->checkMotionPermission();
    queue->advance(1.5);
    EXPECT_FALSE(defaults.boolean("fontSystemTextSize"));
    EXPECT_EQ(defaults.doubleValue("fontSliderValue"), 1);
    EXPECT_FALSE(settings->logOutUnregisteredUser.get());
    EXPECT_TRUE(store->emailLogin.get());
    EXPECT_EQ(settings->deepLink_twilight.get(), 2);

    // The foreground consumes the signal one second later as well.
    settings->deepLink_twilight = 1;
    screen->onEnterForeground();
    queue->advance(1.0);
    EXPECT_EQ(settings->deepLink_twilight.get(), 0);
}
