#pragma once

#include <optional>
#include <string>
#include <vector>

#include "intentdefinition/UserLocationStruct.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "widget/LocationManager.h"

namespace widget_testing {

// The extension's own bundle, as its host names it: its string tables and pictures.
inline void useWidgetBundle() {
    platform::core::Bundle::main().setResourceFolder(STRATOVANE_PLUGIN_DIR
                                                     "/StratovaneWidgetExtension.resources");
}

// Writes the app-group store as the app does.
inline void writeStore(const std::vector<UserLocationStruct>& places, std::optional<std::string> currentId) {
    writeSharedPlaces(places, std::move(currentId));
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
