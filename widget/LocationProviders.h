#pragma once

#include <vector>

#include "intentdefinition/UserLocationStruct.h"

// The two widgets' readers of the app's places: the same reading of the app-group store.
struct CurrentLocationProvider {
    std::vector<UserLocationStruct> savedLocations() const { return readSavedLocations(); }
};
struct ForecastLocationProvider {
    std::vector<UserLocationStruct> savedLocations() const { return readSavedLocations(); }
};
