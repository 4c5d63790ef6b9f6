#include "intentdefinition/UserLocationStruct.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

std::string appGroupSuiteName() {
    std::string name = platform::core::Settings::value("APP_GROUP");
    return name.empty() ? std::string("group.com.quillmoss.Stratovane") : name;
}

SharedPlaces readSharedPlaces() {
    const auto store = platform::core::UserDefaults::suite(appGroupSuiteName()).dictionaryRepresentation();
    auto texts = [&store](std::string_view key) {
        auto found = store.find(key);
        const auto* list =
            found == store.end() ? nullptr : std::get_if<std::vector<std::string>>(&found->second);
        return list ? *list : std::vector<std::string>{};
    };
    SharedPlaces shared;
    if (auto found = store.find(std::string_view(SharedStoreKey::current_location_id));
        found != store.end()) {
        shared.currentLocationId = platform::core::UserDefaults::stringValue(found->second).value_or("");
    }
    const std::vector<std::string> ids = texts(SharedStoreKey::location_id);
    if (ids.empty()) return shared;
    const std::vector<std::string> names = texts(SharedStoreKey::location_name);
    const std::vector<std::string> latitudes = texts(SharedStoreKey::location_latitude);
    const std::vector<std::string> longitudes = texts(SharedStoreKey::location_longitude);
    const std::size_t count = std::min({ids.size(), names.size(), latitudes.size(), longitudes.size()});
    shared.places.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        shared.places.push_back({ids[i], names[i], latitudes[i], longitudes[i]});
    return shared;
}

std::vector<UserLocationStruct> readSavedLocations() {
    return readSharedPlaces().places;
}

void writeSharedPlaces(const std::vector<UserLocationStruct>& places,
                       std::optional<std::string> currentLocationId) {
    std::vector<std::string> ids, names, latitudes, longitudes;
    for (const UserLocationStruct& place : places) {
        ids.push_back(place.location_id);
        names.push_back(place.location_name);
        latitudes.push_back(place.latitude);
        longitudes.push_back(place.longitude);
    }
    std::optional<platform::core::DefaultsValue> current;
    if (currentLocationId) current = std::move(*currentLocationId);
    platform::core::UserDefaults::suite(appGroupSuiteName())
        .setValues({{SharedStoreKey::location_id, std::move(ids)},
                    {SharedStoreKey::location_name, std::move(names)},
                    {SharedStoreKey::location_latitude, std::move(latitudes)},
                    {SharedStoreKey::location_longitude, std::move(longitudes)},
                    {SharedStoreKey::current_location_id, std::move(current)}});
}
