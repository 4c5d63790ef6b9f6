#pragma once

#include <optional>
#include <string>
#include <vector>

// The app-group store is how the app tells its two extensions about its places. The app writes
// it (its weather tab, at every layout load); the widget extension and the intents extension read
// it from processes of their own. This header is the whole contract between them: the suite, its
// five keys and the records they hold.

// The keys of the app-group store. Four parallel arrays of texts, one entry per place in page
// order (the device position first when the dashboard has it), and the id of the entry that is
// the device position.
struct SharedStoreKey {
    static constexpr const char* location_id = "location_id";  // backend ids as texts, "0" when unknown
    static constexpr const char* location_name = "location_name";
    static constexpr const char* location_latitude = "location_latitude";  // texts as the tables hold them
    static constexpr const char* location_longitude = "location_longitude";
    // Absent when no entry is the device position, so that a widget set to the first saved place
    // never takes it for the device.
    static constexpr const char* current_location_id = "current_location_id";
};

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

// The suite the app shares with its extensions (the build setting APP_GROUP).
std::string appGroupSuiteName();

// Any thread; every call reads the store.
SharedPlaces readSharedPlaces();
std::vector<UserLocationStruct> readSavedLocations();

// The app's one write of the store: every key in a single write of the suite's file, so that an
// extension reading at the same moment sees either all of the new values or none of them.
// Without `currentLocationId` the key is removed.
void writeSharedPlaces(const std::vector<UserLocationStruct>& places,
                       std::optional<std::string> currentLocationId);
