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

// What the app-group store says about the app's places, from one read of the store: the app
// writes its keys together, so the names, coordinates and ids of one entry always come from
// the same write.
struct SharedPlaces {
    // The saved places, in the store's order (the device-position entry first, as the app
    // writes it). Four parallel text arrays; an absent key or one that is not an array of texts
    // reads as empty; the list is as long as the shortest array, and empty when "location_id"
    // is. Nothing is checked or changed.
    std::vector<UserLocationStruct> places;
    // The text under "current_location_id"; empty when absent.
    std::string currentLocationId;
};

// Any thread; every call reads the store.
SharedPlaces readSharedPlaces();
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
