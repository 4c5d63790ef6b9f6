#pragma once

#include "tools/devserver/backend/BackendForm.h"
#include "tools/devserver/backend/BackendStore.h"

namespace devserver {

// The user's unit choice per measurement category (1 temperature, 2 pressure,
// 3 distance, 4 wind, 5 time format, 6 precipitation; options 1 to 20).
class UnitOperations {
  public:
    explicit UnitOperations(BackendStore& store) : store_(store) {}

    BackendOperationList operations();

    BackendJson unitsUser(const Request& request);
    BackendJson unitsUserUpdate(const Request& request);

  private:
    BackendStore& store_;
};

}  // namespace devserver
