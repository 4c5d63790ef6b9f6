#pragma once

#include <functional>

#include "tools/devserver/Router.h"
#include "tools/devserver/http/FaultTable.h"

namespace devserver {

// The test-only control endpoint (enabled by --control):
//   POST /__control/fault        JSON {path, delay_ms, status, body, wrong_type_field,
//                                drop_connection, count}: sets the fault for one path
//   POST /__control/fault/clear  JSON {path} clears that path's fault; no path clears all
//   POST /__control/reset        clears every fault and empties the backend's state
//   GET  /__control/ping         {"ok": true}
class ControlService {
  public:
    ControlService(FaultTable& faults, std::function<void()> resetState);
    void registerRoutes(Router& router);

  private:
    Response setFault(const Request& request);
    Response clearFault(const Request& request);
    Response reset();

    FaultTable& faults_;
    std::function<void()> resetState_;
};

}  // namespace devserver
