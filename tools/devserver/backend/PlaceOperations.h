#pragma once

#include "tools/devserver/backend/BackendForm.h"
#include "tools/devserver/backend/BackendStore.h"

namespace devserver {

// Saved places (list, list with component counts, add, delete, reorder) and the
// placing of catalogue cards on a place's dashboard.
class PlaceOperations {
  public:
    explicit PlaceOperations(BackendStore& store) : store_(store) {}

    BackendOperationList operations();

    BackendJson location(const Request& request);
    BackendJson locationComponentsNum(const Request& request);
    BackendJson locationAdd(const Request& request);
    BackendJson locationDelete(const Request& request);
    BackendJson locationOrder(const Request& request);
    BackendJson componentsLocalAdd(const Request& request);
    BackendJson componentsAdd(const Request& request);

  private:
    // The device-position entry and the saved places as parallel lists, optionally with
    // the number of cards placed on each.
    BackendJson placeLists(std::int64_t idUser, bool withCounts);
    // Places the cards; 1 when at least one was new there, 2 when all were placed already,
    // 0 when an id is not in the catalogue.
    int placeCards(std::int64_t idUser, std::int64_t idLocation, const std::vector<std::int64_t>& cards);

    BackendStore& store_;
};

}  // namespace devserver
