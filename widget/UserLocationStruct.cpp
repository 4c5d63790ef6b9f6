/*
 * Reads the places the app has saved for its extensions. The suite name opens the shared store,
 * and four parallel arrays are then joined index by index into place records.
 */
#include "widget/UserLocationStruct.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

std::string appGroupSuiteName() {
    std::string name = platform::core::Settings::value("APP_GROUP");
    // An empty setting falls back to the fixed group name, so the store is opened under a
    // non-empty name either way.
    return name.empty() ? std::string("group.com.quillmoss.Stratovane") : name;
}

std::vector<UserLocationStruct> readSavedLocations() {
    auto& store = platform::core::UserDefaults::suite(appGroupSuiteName());
    auto texts = [&store](const char* key) {
        return store.stringArray(key).value_or(std::vector<std::string>{});
    };
    const std::vector<std::string> ids = texts("location_id");
    if (ids.empty()) return {};
    const std::vector<std::string> names = texts("location_name");
    const std::vector<std::string> latitudes = texts("location_latitude");
    const std::vector<std::string> longitudes = texts("location_longitude");
    // The shortest array sets the length, which keeps each index below valid in all four: 3 ids
    // with 2 names give 2 places.
    const std::size_t count = std::min({ids.size(), names.size(), latitudes.size(), longitudes.size()});
    std::vector<UserLocationStruct> places;
    places.reserve(count);
    for (std::size_t i = 0; i < count; ++i) places.push_back({ids[i], names[i], latitudes[i], longitudes[i]});
    return places;
}
