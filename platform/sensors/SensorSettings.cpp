#include "platform/sensors/SensorSettings.h"

#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"

namespace platform::sensors {

bool SensorSettings::simulated() {
    return core::Settings::value("SENSORS") == "simulated";
}

Fix SensorSettings::simulatedFix() {
    Fix fix;
    fix.latitude = core::NumberText::parseDouble(core::Settings::value("SIMULATED_LATITUDE")).value_or(0);
    fix.longitude = core::NumberText::parseDouble(core::Settings::value("SIMULATED_LONGITUDE")).value_or(0);
    fix.horizontalAccuracy = 5;
    return fix;
}

int SensorSettings::simulatedAuthorization() {
    auto status = core::NumberText::parseInteger(core::Settings::value("SIMULATED_LOCATION_AUTHORIZATION"));
    return status && *status >= 0 && *status <= 4 ? static_cast<int>(*status) : 4;
}

}  // namespace platform::sensors
