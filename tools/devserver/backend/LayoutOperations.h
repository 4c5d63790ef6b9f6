#pragma once

#include "tools/devserver/backend/BackendForm.h"
#include "tools/devserver/backend/BackendStore.h"

namespace devserver {

// The component catalogue, a user's dashboard layout of every place, its edits
// (delete and reorder components and cards) and skins.
class LayoutOperations {
  public:
    explicit LayoutOperations(BackendStore& store) : store_(store) {}

    BackendOperationList operations();

    BackendJson components(const Request& request);
    BackendJson componentsUser(const Request& request);
    BackendJson componentDelete(const Request& request);
    BackendJson componentOrder(const Request& request);
    BackendJson componentsDelete(const Request& request);
    BackendJson componentsOrder(const Request& request);
    BackendJson skinUserAdd(const Request& request);
    BackendJson skinUserComponentsUpdate(const Request& request);

  private:
    BackendStore& store_;
};

}  // namespace devserver
