// The hand-off of the dashboard's places to the widget and intents extensions: four parallel text
// lists in the app group's shared store, in page order, the device position first when the layout
// has one, and the id of the device-position entry.
#include <optional>
#include <string>
#include <vector>

#include "dashboard/WeatherScreen.h"
#include "intentdefinition/UserLocationStruct.h"
#include "state/LocalizedString.h"

namespace {

std::string idText(const std::optional<std::int64_t>& id) {
    return std::to_string(id.value_or(0));
}

}  // namespace

void WeatherScreen::shareLocationWithWidget(const std::vector<UserComponentsLocalDB>& rows) {
    std::vector<UserLocationStruct> places;
    const auto& device = localLocation.get();
    const bool devicePage = device.size() == 1;
    if (devicePage) {
        // The same coordinates the weather requests use, also while the position is not known.
        auto [lat, lon] = deviceCoordinates();
        places.push_back({idText(device.front().id_location),
                          localizedString("weather_actual_position", "WeatherView"), lat, lon});
    }
    // Saved places follow a single device-position entry, or stand alone without one.
    const std::size_t first = devicePage ? 1 : 0;
    const auto& saved = location.get();
    for (std::size_t i = 0; (devicePage || device.empty()) && i < saved.size(); ++i) {
        const std::size_t page = i + first;
        const bool hasPage = page < rows.size();
        places.push_back({idText(saved[i].id_location), saved[i].location_name.value_or(""),
                          hasPage ? rows[page].location_latitude : "",
                          hasPage ? rows[page].location_longitude : ""});
    }

    // The key names the device-position entry only: a widget set to the first saved place must
    // never show it as the device position.
    std::optional<std::string> deviceId;
    if (devicePage) deviceId = places.front().location_id;
    // One write of the store: the extensions run in processes of their own and must never read
    // the ids of this write beside the names or coordinates of the one before.
    writeSharedPlaces(places, std::move(deviceId));
}

void WeatherScreen::shareDevicePositionOnlyWithWidget() {
    writeSharedPlaces({{"0", localizedString("weather_actual_position", "WeatherView"), "0", "0"}}, "0");
}
