// The hand-off of the dashboard's places to the widget and intents extensions: four parallel text
// lists in the app group's shared store, in page order, the device position first when the layout
// has one, and the id of the device-position entry.
#include <optional>
#include <string>
#include <vector>

#include "dashboard/WeatherScreen.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "state/LocalizedString.h"

namespace {

platform::core::UserDefaults& sharedStore() {
    std::string suite = platform::core::Settings::value("APP_GROUP");
    if (suite.empty()) suite = "group.com.quillmoss.Stratovane";
    return platform::core::UserDefaults::suite(suite);
}

std::string idText(const std::optional<std::int64_t>& id) {
    return std::to_string(id.value_or(0));
}

struct Places {
    std::vector<std::string> ids, names, latitudes, longitudes;
    void add(std::string id, std::string name, std::string latitude, std::string longitude) {
        ids.push_back(std::move(id));
        names.push_back(std::move(name));
        latitudes.push_back(std::move(latitude));
        longitudes.push_back(std::move(longitude));
    }
};

}  // namespace

void WeatherScreen::shareLocationWithWidget(const std::vector<UserComponentsLocalDB>& rows) {
    Places places;
    const auto& device = localLocation.get();
    const bool devicePage = device.size() == 1;
    if (devicePage) {
        // The same coordinates the weather requests use, also while the position is not known.
        auto [lat, lon] = deviceCoordinates();
        places.add(idText(device.front().id_location),
                   localizedString("weather_actual_position", "WeatherView"), lat, lon);
    }
    // Saved places follow a single device-position entry, or stand alone without one.
    const std::size_t first = devicePage ? 1 : 0;
    const auto& saved = location.get();
    for (std::size_t i = 0; (devicePage || device.empty()) && i < saved.size(); ++i) {
        const std::size_t page = i + first;
        const bool hasPage = page < rows.size();
        places.add(idText(saved[i].id_location), saved[i].location_name.value_or(""),
                   hasPage ? rows[page].location_latitude : "", hasPage ? rows[page].location_longitude : "");
    }

    // The key names the device-position entry only: a widget set to the first saved place must
    // never show it as the device position.
    std::optional<platform::core::DefaultsValue> deviceId;
    if (devicePage) deviceId = places.ids.front();
    // One write of the store: the extensions run in processes of their own and must never read
    // the ids of this write beside the names or coordinates of the one before.
    sharedStore().setValues({{"location_id", std::move(places.ids)},
                             {"location_name", std::move(places.names)},
                             {"location_latitude", std::move(places.latitudes)},
                             {"location_longitude", std::move(places.longitudes)},
                             {"current_location_id", std::move(deviceId)}});
}

void WeatherScreen::shareDevicePositionOnlyWithWidget() {
    using List = std::vector<std::string>;
    sharedStore().setValues({{"location_id", List{"0"}},
                             {"location_name", List{localizedString("weather_actual_position", "WeatherView")}},
                             {"location_latitude", List{"0"}},
                             {"location_longitude", List{"0"}},
                             {"current_location_id", std::string("0")}});
}
