#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class BackendStore;

// The saved places a new account gets when the server runs with --sample-places, so that a
// first run shows a dashboard of three places: the device position (every card, as for any
// new user), Rome with every card of the catalogue and New York with a short dashboard.
// With --saved-places N it gets the first N of thirty (those after New York with the default
// dashboard), as the start-up benchmark's accounts with ten and thirty saved places do.
// Every card takes the standard drawing (skin 0).
class SamplePlaces {
  public:
    struct Place {
        std::string city;        // a built-in city of the weather services
        std::vector<int> cards;  // catalogue card ids, in dashboard order; empty: every card
    };

    static const std::vector<Place>& places();

    // Saves the sample places for `idUser` (inside the caller's transaction), each with its
    // cards; the time zone's offset is the one in force now.
    static void add(BackendStore& store, std::int64_t idUser, std::size_t count);
};

}  // namespace devserver
