#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "widget/LocationManager.h"
#include "widget/UserLocationStruct.h"

namespace widget_testing {

// The extension's own bundle, as its host names it: its string tables and pictures.
inline void useWidgetBundle() {
    platform::core::Bundle::main().setResourceFolder(STRATOVANE_PLUGIN_DIR
                                                     "/StratovaneWidgetExtension.resources");
}

// Writes the app-group store as the app does.
inline void writeStore(const std::vector<UserLocationStruct>& places, std::optional<std::string> currentId) {
    auto& store = platform::core::UserDefaults::suite(appGroupSuiteName());
    std::vector<std::string> ids, names, latitudes, longitudes;
    for (const auto& p : places) {
        ids.push_back(p.location_id);
        names.push_back(p.location_name);
        latitudes.push_back(p.latitude);
        longitudes.push_back(p.longitude);
    }
    std::optional<platform::core::DefaultsValue> current;
    if (currentId) current = *currentId;
    store.setValues({{"location_id", ids},
                     {"location_name", names},
                     {"location_latitude", latitudes},
                     {"location_longitude", longitudes},
                     {"current_location_id", current}});
}

// A location manager whose answers the test sets.
class ScriptedLocationManager : public LocationManager {
  public:
    ScriptedLocationManager(bool authorized, std::optional<platform::sensors::Fix> fix, std::string city)
        : authorized_(authorized), fix_(fix), city_(std::move(city)) {}
    std::optional<platform::sensors::Fix> location() const override { return fix_; }
    std::string city() const override { return city_; }
    bool isAuthorizedForWidgetUpdates() const override { return authorized_; }

  private:
    bool authorized_;
    std::optional<platform::sensors::Fix> fix_;
    std::string city_;
};

}  // namespace widget_testing
