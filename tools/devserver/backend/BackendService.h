#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

// The app's backend: every operation as a form-encoded POST to "/api/1_7/<operation>.php",
// answering a JSON object whose integer "response" is the status (1 success, 0 failure,
// 2 where the operation gives it a meaning). State lives in <dataDir>/backend.sqlite3.
// Operations are serialised: the HTTP frame may call the routes from several threads.
class BackendService {
  public:
    // State in <dataDir>/backend.sqlite3 (the folder is created when missing); an empty
    // `dataDir`, or a file that cannot be opened, keeps the state in memory only. With
    // `samplePlaces` every new account also gets the first that many sample places (SamplePlaces).
    explicit BackendService(const std::string& dataDir, int samplePlaces = 0);
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    void registerRoutes(Router& router);  // adds "POST /api/1_7/<operation>.php" for every operation
    void reset();                         // empties all state (control endpoint)

    // Marks the account of an e-mail address as not active (sign-in answers 2) or active
    // again; false when no account has that address. For tests and the control endpoint.
    bool setAccountActive(const std::string& email, bool active);

    // Sets the force-upgrade entry of the layout replies (components_user) until the next reset:
    // an app whose build is below `build` is asked to update. For tests and the control endpoint.
    void setForceUpgrade(const std::string& version, std::int64_t build);

    // The database file, or ":memory:".
    const std::string& databasePath() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
