#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/devserver/backend/SqliteDatabase.h"

namespace devserver {

// The backend's state: one SQLite file with users, saved places, dashboard layouts,
// unit choices, skins and push tokens. Shared by the operation groups; the service
// serialises every call, so the store itself holds no lock.
class BackendStore {
  public:
    // The place id of a user's device position; saved places have ids from 1.
    static constexpr std::int64_t devicePosition = 0;

    // Opens (or creates) `path`; ":memory:" for a store that lives only in memory.
    explicit BackendStore(const std::string& path);

    SqliteDatabase& db() { return db_; }

    void reset();

    // Current UTC time as "yyyy-MM-dd HH:mm:ss", the form of every last-update text.
    static std::string now();

    bool userExists(std::int64_t idUser);
    // Inserts a user with a default dashboard on the device position and default unit
    // choices, and the sample places when they are on; call inside a transaction. Returns the
    // new id.
    std::int64_t createUser(const std::string& kind, const std::string& email, const std::string& name,
                            const std::string& surname, const std::string& passwordHash,
                            const std::string& appleUser, const std::string& deviceCode);
    // Removes the user and everything stored for them.
    void deleteUser(std::int64_t idUser);

    // The owner of a saved place, if it exists.
    std::optional<std::int64_t> placeOwner(std::int64_t idLocation);
    // Whether `idLocation` is the device position or a saved place of the user.
    bool hasPlace(std::int64_t idUser, std::int64_t idLocation);

    // Puts a catalogue card on a place's dashboard, at the end of its component (and the
    // component at the end of the place when it is new there). False when the card is
    // already placed there or is not in the catalogue.
    bool placeCard(std::int64_t idUser, std::int64_t idLocation, int idCard);
    // Renumbers the components of a place 1..n, and the cards of each component 1..n,
    // keeping their order.
    void renumberLayout(std::int64_t idUser, std::int64_t idLocation);
    // Renumbers a user's saved places 1..n, keeping their order.
    void renumberPlaces(std::int64_t idUser);

    // How many of the sample places (SamplePlaces) new users get; none unless the server is told.
    int samplePlaces = 0;

  private:
    void createSchema();

    SqliteDatabase db_;
};

}  // namespace devserver
