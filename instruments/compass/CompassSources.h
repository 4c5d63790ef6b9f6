#pragma once

#include <memory>

#include "location/CompassHeading.h"
#include "location/LocationManager.h"

// The device's position and heading for the compass cards: one of each for all the cards that
// show the device's own place, made when the first card asks and stopped when the last one
// lets go. A card keeps its handle in its view state, so a card value made again asks nothing.
class CompassSources {
  public:
    LocationManager location;
    CompassHeading heading;

    // The one set in use, or a new one.
    static std::shared_ptr<CompassSources> shared();
};
