// When the weather tab loads again: its appearance, the app-wide signals, the return to the
// foreground and a change of the location permission.
#include <utility>

#include "dashboard/WeatherScreen.h"
#include "platform/core/Console.h"
#include "platform/core/DateFormatter.h"
#include "platform/sensors/LocationService.h"
#include "platform/sensors/MotionAccess.h"
#include "weather/DateHelpers.h"

using platform::core::Console;
using platform::core::Date;
using platform::core::mainAsync;
using platform::core::mainAsyncAfter;

namespace {

platform::core::DateFormatter& utcMinutes() {
    static platform::core::DateFormatter formatter = [] {
        platform::core::DateFormatter f("yyyy-MM-dd HH:mm");
        if (auto utc = platform::core::TimeZone::fromAbbreviation("UTC")) f.setTimeZone(*utc);
        return f;
    }();
    return formatter;
}

// Now with minute precision: written as the stamp is and read back.
Date nowToTheMinute() {
    return WeatherScreen::minuteDate(WeatherScreen::minuteText(Date::now())).value_or(Date::now());
}

namespace location_access = platform::sensors::authorization;
namespace motion = platform::sensors::motion_authorization;

// How often the screen asks again for the motion authorisation until it is granted (seconds).
constexpr double kMotionPollInterval = 1.0;

bool authorised(const std::optional<int>& status) {
    return status &&
           (*status == location_access::authorizedAlways || *status == location_access::authorizedWhenInUse);
}

}  // namespace

std::string WeatherScreen::minuteText(Date date) {
    return utcMinutes().string(date);
}

std::optional<Date> WeatherScreen::minuteDate(const std::string& text) {
    return utcMinutes().date(text);
}

void WeatherScreen::checkMotionPermission() {
    shown_ = true;
    // Motion access: Linux asks no such permission; the platform's answer is only reported.
    switch (motionAuthorization()) {
        case motion::notDetermined:
            break;
        case motion::restricted:
            Console::print(
                "Please switch \"Fitness Tracking\" on, in the Apple Settings app, under \"Privacy & "
                "Security\" > "
                "\"Motion & Fitness\"");
            break;
        case motion::denied:
            Console::print("Please switch \"Motion & Fitness\" on, in the app settings");
            break;
        default:
            Console::print("authorized");
            break;
    }
    // One polling timer per screen, until motion access is authorised or the screen goes.
    if (!motionTimer_) {
        motionTimer_ =
            platform::core::MainQueue::main().scheduleRepeating(kMotionPollInterval, [weak = weak()] {
                auto self = weak.lock();
                if (self && self->motionTimer_ && self->motionAuthorization() == motion::authorized) {
                    self->motionTimer_->invalidate();
                    self->motionTimer_.reset();
                }
            });
    }
    if (settings && settings->logOutUnregisteredUser.get()) {
        mainAsync([weak = weak()] {
            auto self = weak.lock();
            if (!self || !self->settings) return;
            if (self->store && self->store->laterLogin.get()) {
                self->settings->logOutUnregisteredUser = false;
                self->store->laterLogin = false;
            } else {
                self->settings->logOutUnregisteredUser = false;
            }
        });
    }
    mainAsyncAfter(1.0, [weak = weak()] {
        if (auto self = weak.lock()) self->checkTwilightDeepLink();
    });
    layout = std::make_shared<LayoutSettings>();
    layout->storeStartingValuesWhereMissing();

    if (locationAuthorized(devicePosition().authorizationStatus)) scheduleReloadOnAppear();
}

bool WeatherScreen::locationAuthorized(std::optional<int> status) {
    if (!status) return false;
    switch (*status) {
        case location_access::notDetermined:
            userComponentsLoaded = ScreenStatus::locationNotDetermined;
            return false;
        case location_access::restricted:
        case location_access::denied:
            userComponentsLoaded = ScreenStatus::locationDenied;
            return false;
        case location_access::authorizedAlways:
        case location_access::authorizedWhenInUse:
            return true;
        default:
            return false;
    }
}

void WeatherScreen::disappeared() {
    shown_ = false;
}

void WeatherScreen::scheduleReloadOnAppear() {
    if (reloadScheduled_) return;
    reloadScheduled_ = true;
    mainAsync([weak = weak()] {
        auto self = weak.lock();
        if (!self) return;
        self->reloadScheduled_ = false;
        self->reloadOnAppear();
    });
}

void WeatherScreen::reloadOnAppear() {
    reviewPromptDates();
    resetLoadState();
    userUnitsViewModel->fetchUserUnits([](auto&&...) {});
    if (store) store->needAppUpdate = false;
    reloadComponents();
    if (store) store->lastWeatherUpdatedDate = minuteText(Date::now());
}

void WeatherScreen::reviewPromptDates() {
    if (!store) return;
    const Date now = nowToTheMinute();
    const auto stored = minuteDate(store->lastReviewRequestDate_1_6_2.get());
    // A date that does not read counts as none and is written anew.
    if (!stored) {
        store->reviewUserAnsweredWith_1_6_2 = false;
        store->lastReviewRequestDate_1_6_2 = minuteText(now);
        return;
    }
    if (store->reviewUserAnsweredWith_1_6_2.get()) return;
    if (isGreater(now, addingDays(*stored, 2))) {
        store->reviewUserAnsweredWith_1_6_2 = true;
        requestReview();
    }
}

void WeatherScreen::checkTwilightDeepLink() {
    if (settings && settings->deepLink_twilight.get() == 1) settings->deepLink_twilight = 0;
}

void WeatherScreen::resetLoadState() {
    newRun();
    userComponentsLoaded = ScreenStatus::loading;
    allWeatherDataLoaded = 0;
}

void WeatherScreen::resetAndReloadIfShown() {
    resetLoadState();
    if (shown_ && authorised(devicePosition().authorizationStatus)) scheduleReloadOnAppear();
}

void WeatherScreen::onMoveToDashboard(bool value) {
    if (!value || !settings) return;
    if (settings->updateDashboardFromLocation.get()) {
        settings->moveToDashboard = false;
        applyPendingPlaceSelection();
        settings->updateDashboardFromLocation = false;
        return;
    }
    settings->moveToDashboard = false;
    userComponentsVM->userComponentsLocalDB = {};
    resetAndReloadIfShown();
}

void WeatherScreen::onUpdateDashboard(bool value) {
    if (!value || !settings) return;
    settings->updateDashboard = false;
    userComponentsVM->userComponentsLocalDB = {};
    resetAndReloadIfShown();
}

void WeatherScreen::onUpdateDashboardAfterLocationDelete(bool value) {
    if (!value || !settings) return;
    settings->updateDashboardAfterLocationDelete = false;
    userComponentsVM->userComponentsLocalDB = {};
    selected_location = 0;
    resetAndReloadIfShown();
}

void WeatherScreen::onEnterForeground() {
    Console::print("Moving back to the foreground!");
    mainAsyncAfter(1.0, [weak = weak()] {
        if (auto self = weak.lock()) self->checkTwilightDeepLink();
    });
    if (userComponentsLoaded.get() == ScreenStatus::noInternet ||
        userComponentsLoaded.get() == ScreenStatus::maintenance) {
        resetAndReloadIfShown();
        return;
    }
    const Date now = nowToTheMinute();
    // An empty or unreadable stamp counts as stale.
    const auto stamp = store ? minuteDate(store->lastWeatherUpdatedDate.get()) : std::nullopt;
    if (!stamp || isGreater(now, addingMinutes(*stamp, 5))) {
        resetAndReloadIfShown();
    } else if (store && store->needAppUpdate.get()) {
        userComponentsLoaded = ScreenStatus::updateRequired;
        showingAlert = true;
    }
}

void WeatherScreen::onResignActive() {
    Console::print("Moving to the background!");
}

void WeatherScreen::authorizationPublished(std::optional<int> status) {
    // The first value is the one the screen starts with; only a change counts.
    const bool changed = observedAuthorization_ && *observedAuthorization_ != status;
    observedAuthorization_ = status;
    if (changed) onAuthorizationChange(status);
}

void WeatherScreen::devicePositionPublished(const std::string& latitude) {
    if (latitude.empty() || !devicePageWithoutPosition_ || !shown_) return;
    devicePageWithoutPosition_ = false;
    scheduleReloadOnAppear();
}

void WeatherScreen::onAuthorizationChange(std::optional<int> status) {
    if (!locationAuthorized(status)) return;
    // A grant while the tab is on screen starts the load that its appearance could not.
    resetLoadState();
    if (shown_) scheduleReloadOnAppear();
}
