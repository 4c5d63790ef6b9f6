#pragma once

#include <string>
#include <vector>

// One saved place as the app hands it to its extensions: texts as the shared store holds them.
struct UserLocationStruct {
    std::string location_id;
    std::string location_name;
    std::string latitude;
    std::string longitude;

    const std::string& id() const { return location_id; }
    friend bool operator==(const UserLocationStruct&, const UserLocationStruct&) = default;
};

// The saved places of the app-group store, in the store's order (the device-position entry
// first, as the app writes it). Four parallel text arrays; an absent key or one that is not an
// array of texts reads as empty; the list is as long as the shortest array, and empty when
// "location_id" is. Nothing is checked or changed. Any thread; every call reads the store.
std::vector<UserLocationStruct> readSavedLocations();

// The suite the app shares with its extensions.
std::string appGroupSuiteName();

// The two widgets' readers: the same reading.
struct CurrentLocationProvider {
    std::vector<UserLocationStruct> savedLocations() const { return readSavedLocations(); }
};
struct ForecastLocationProvider {
    std::vector<UserLocationStruct> savedLocations() const { return readSavedLocations(); }
};
