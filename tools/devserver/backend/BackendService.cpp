/*
 * Connects the operation classes to HTTP routes and guards their shared store with one mutex. The
 * store is opened first, on disk or in memory, and then handed to the four operation objects. Each
 * named operation becomes a POST handler that takes the lock, runs the operation and serialises
 * its reply; reset and the account and upgrade setters take the same lock. The handlers keep a raw
 * pointer to the implementation object, so the service must outlive their use.
 */
#include "tools/devserver/backend/BackendService.h"

#include <filesystem>
#include <iostream>
#include <mutex>

#include "tools/devserver/backend/AccountOperations.h"
#include "tools/devserver/backend/BackendStore.h"
#include "tools/devserver/backend/LayoutOperations.h"
#include "tools/devserver/backend/PlaceOperations.h"
#include "tools/devserver/backend/UnitOperations.h"

namespace devserver {

namespace {

constexpr const char* inMemory = ":memory:";

std::string databaseFile(const std::string& dataDir) {
    if (dataDir.empty()) return inMemory;
    // With an error code the call reports failure without throwing; the result is ignored here,
    // and opening the store comes next.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    return (std::filesystem::path(dataDir) / "backend.sqlite3").string();
}

// The path is an in-out argument: after a failed open it becomes the in-memory name, so
// databasePath() reports what is really in use. An exception from the second open is not caught
// and leaves the constructor.
std::unique_ptr<BackendStore> openStore(std::string& path) {
    try {
        return std::make_unique<BackendStore>(path);
    } catch (const std::exception& e) {
        std::cerr << "backend: cannot open " << path << " (" << e.what() << "); keeping state in memory\n";
    }
    path = inMemory;
    return std::make_unique<BackendStore>(path);
}

}  // namespace

struct BackendService::Impl {
    explicit Impl(const std::string& dataDir)
        : path(databaseFile(dataDir)),
          store(openStore(path)),
          accounts(*store),
          places(*store),
          layout(*store),
          units(*store) {}

    // Members are initialised in this order: path before store, because openStore() may rewrite
    // it, and store before the operations built on it.
    std::string path;
    std::unique_ptr<BackendStore> store;
    AccountOperations accounts;
    PlaceOperations places;
    LayoutOperations layout;
    UnitOperations units;
    std::mutex mutex;
};

BackendService::BackendService(const std::string& dataDir, int samplePlaces)
    : impl_(std::make_unique<Impl>(dataDir)) {
    impl_->store->samplePlaces = samplePlaces;
}

BackendService::~BackendService() = default;

void BackendService::registerRoutes(Router& router) {
    Impl* impl = impl_.get();
    for (BackendOperationList list : {impl->accounts.operations(), impl->places.operations(),
                                      impl->layout.operations(), impl->units.operations()}) {
        for (auto& [name, operation] : list) {
            router.add("POST", "/api/1_7/" + name + ".php",
                       [impl, name = name, operation = operation](const Request& request) {
                           BackendJson reply;
                           {
                               // The lock covers the operation only; the reply is local, so it is
                               // serialised after the lock is released.
                               std::lock_guard<std::mutex> lock(impl->mutex);
                               try {
                                   reply = operation(request);
                               } catch (const std::exception& e) {
                                   // A store failure answers the failure status; the
                                   // message holds no request values.
                                   std::cerr << "backend: " << name << " failed: " << e.what() << "\n";
                                   reply = backendStatus(0);
                               }
                           }
                           Response response;
                           // The replace handler substitutes invalid UTF-8 in strings. The default
                           // one would throw here, outside the try block.
                           response.body = reply.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
                           return response;
                       });
        }
    }
}

void BackendService::reset() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Done before the store is touched, so the upgrade setting is cleared even when the store's
    // reset throws.
    impl_->layout.resetForceUpgrade();
    try {
        impl_->store->reset();
    } catch (const std::exception& e) {
        std::cerr << "backend: reset failed: " << e.what() << "\n";
    }
}

bool BackendService::setAccountActive(const std::string& email, bool active) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    try {
        return impl_->accounts.setActive(email, active);
    } catch (const std::exception& e) {
        std::cerr << "backend: account change failed: " << e.what() << "\n";
        // False thus means either an unknown address or a store failure; only the log tells them
        // apart.
        return false;
    }
}

void BackendService::setForceUpgrade(const std::string& version, std::int64_t build) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->layout.setForceUpgrade(version, build);
}

const std::string& BackendService::databasePath() const {
    return impl_->path;
}

}  // namespace devserver
