#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/devserver/Router.h"
#include "tools/devserver/http/FaultTable.h"

namespace devserver {

// The test-only control endpoint (enabled by --control):
//   POST /__control/fault        JSON {path, delay_ms, status, body, wrong_type_field,
//                                drop_connection, count, hold}: sets the fault for one path
//   POST /__control/fault/clear  JSON {path} clears that path's fault; no path clears all
//   POST /__control/release      JSON {path}: lets the requests held by that path's fault go
//   POST /__control/reset        clears every fault and empties the backend's state (and the
//                                sign-in provider's codes and consents) and the request log
//   POST /__control/force_upgrade  JSON {version, build}: the force-upgrade entry of the layout
//                                replies until the next reset
//   GET  /__control/ping         {"ok": true}
class ControlService {
  public:
    using ForceUpgrade = std::function<void(const std::string& version, std::int64_t build)>;

    ControlService(FaultTable& faults, std::function<void()> resetState, ForceUpgrade forceUpgrade = {});
    void registerRoutes(Router& router);

  private:
    Response setFault(const Request& request);
    Response clearFault(const Request& request);
    Response release(const Request& request);
    Response reset();
    Response setForceUpgrade(const Request& request);

    FaultTable& faults_;
    std::function<void()> resetState_;
    ForceUpgrade forceUpgrade_;
};

}  // namespace devserver
