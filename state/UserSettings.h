#pragma once

#include <cstdint>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// Short-lived, app-wide signals between screens that do not hold one another.
// A raiser sets its parameters first and the observed flag last; the consumer
// acts on true and sets the flag back to false. Nothing is persisted: every
// launch starts with every flag false and both numbers 0.
class UserSettings : public platform::observe::ObservableObject {
    template <typename T>
    using Published = platform::observe::Published<T>;

  public:
    // This launch created the device code; a sign-in without an account is to be ended.
    Published<bool> logOutUnregisteredUser{this, false};
    // Go back to the dashboard, on the place given by `selectLocationId`.
    Published<bool> moveToDashboard{this, false};
    // Close the saved-places editor.
    Published<bool> moveToInterfaceView{this, false};
    // Close one unit picker.
    Published<bool> moveToUnitsViewTemperature{this, false};
    Published<bool> moveToUnitsViewDistance{this, false};
    Published<bool> moveToUnitsViewPressure{this, false};
    Published<bool> moveToUnitsViewPrecipitation{this, false};
    Published<bool> moveToUnitsViewTime{this, false};
    Published<bool> moveToUnitsViewWind{this, false};
    // Reload the dashboard's layout and weather.
    Published<bool> updateDashboard{this, false};
    // The pending `moveToDashboard` only selects a place; no reload.
    Published<bool> updateDashboardFromLocation{this, false};
    // The customisation screens changed something; reload when the user leaves them.
    Published<bool> updateDashboardFromInterface{this, false};
    // 0 none pending, -1 the device-position page, 1 or more a place id.
    Published<std::int64_t> selectLocationId{this, 0};
    // 1 after "stratovane://twilight" was opened.
    Published<std::int64_t> deepLink_twilight{this, 0};
    // A saved place was deleted; reload the dashboard from its first page.
    Published<bool> updateDashboardAfterLocationDelete{this, false};
};
