#pragma once

#include <memory>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

class BackendStore;

// The app's backend: every operation as a form-encoded POST to "/api/1_7/<operation>.php",
// answering JSON records. State lives in <dataDir>/backend.sqlite3.
class BackendService {
public:
    explicit BackendService(const std::string& dataDir);  // state in <dataDir>/backend.sqlite3
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    void registerRoutes(Router& router);  // adds "POST /api/1_7/<operation>.php" for every operation
    void reset();                         // empties all state (control endpoint)

private:
    std::unique_ptr<BackendStore> store_;
};

}  // namespace devserver
