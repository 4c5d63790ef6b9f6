#include "tools/devserver/backend/BackendService.h"

namespace devserver {

class BackendStore {};

BackendService::BackendService(const std::string& /*dataDir*/) : store_(std::make_unique<BackendStore>()) {}

BackendService::~BackendService() = default;

void BackendService::registerRoutes(Router& /*router*/) {}

void BackendService::reset() {}

}  // namespace devserver
