#pragma once

#include <memory>
#include <string>

#include "location/CompassHeading.h"
#include "platform/sensors/LocationClient.h"

// The device's position and heading for the compass cards: one of each for all the cards that
// show the device's own place, made when the first card asks and stopped when the last one
// lets go. A card keeps its handle in its view state, so a card value made again asks nothing.
// The position is the last fix as it comes, written nowhere else: the compass leaves the app's
// own place and its geocoding to the screens that keep them.
class CompassSources {
  public:
    CompassSources();

    CompassHeading heading;
    // The last fix's coordinates as text; empty until the first one.
    std::string currentLat, currentLon;

    // The one set in use, or a new one.
    static std::shared_ptr<CompassSources> shared();

  private:
    std::unique_ptr<platform::sensors::LocationClient> position_;
};
