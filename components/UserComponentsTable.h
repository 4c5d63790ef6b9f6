#pragma once

#include <cstdint>
#include <vector>

#include "components/NameLanguage.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Result.h"
#include "storage/ComponentUserComponentsLocalDB.h"
#include "storage/ComponentsUserComponentsLocalDB.h"
#include "storage/LocationLocalUserComponentsLocalDB.h"
#include "storage/LocationUserComponentsLocalDB.h"
#include "storage/UserComponentsLocalDB.h"

// The layout model's reads of `user_components_view`, each on a connection that the calling
// operation opened and drops. Reads are strict: a value that is NULL or of another storage class
// than its column's skips its row without a line, and never becomes 0 or "".
class UserComponentsTable {
  public:
    // The dashboard: one page per place with `location_active` 1 (one row per `id_location`), in
    // `location_location_order`; on each its active kinds (`user_components_active` 1, one per
    // `component_order`) in that order, named in `language`; under each kind its active cards (one
    // per `components_order`) in that order, all from one selection. A row that cannot be read is
    // left out with everything beneath it. The error of the selection, when that fails.
    static platform::sql::Result<std::vector<UserComponentsLocalDB>> readPages(platform::sql::Connection& db,
                                                                               NameLanguage language);

    // The kinds placed at `idLocation`: active rows, one per `id_component`, in `component_order`.
    // Replaces `into`; the error when the selection fails (`into` then empty).
    static platform::sql::Result<void> readKinds(platform::sql::Connection& db, std::int64_t idLocation,
                                                 std::vector<ComponentUserComponentsLocalDB>& into);

    // The cards of kind `idComponent` at `idLocation`: active rows in `components_order`, not
    // grouped. Replaces `into`; the error when the selection fails (`into` then empty).
    static platform::sql::Result<void> readCards(platform::sql::Connection& db, std::int64_t idLocation,
                                                 std::int64_t idComponent,
                                                 std::vector<ComponentsUserComponentsLocalDB>& into);

    // The places of the layout: the device-position entries (`location_current` 1, one per
    // `id_location`, in the order the grouping gives) and the saved places (`location_current` 0,
    // one per `id_location`, in `location_location_order`). Replace `into`; the error when the
    // selection fails (`into` then empty).
    static platform::sql::Result<void> readDevicePlaces(
        platform::sql::Connection& db, std::vector<LocationLocalUserComponentsLocalDB>& into);
    static platform::sql::Result<void> readSavedPlaces(platform::sql::Connection& db,
                                                       std::vector<LocationUserComponentsLocalDB>& into);
};
