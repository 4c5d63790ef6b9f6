#include "platform/system/Keychain.h"

#include <mutex>

#include "platform/core/Console.h"
#include "platform/core/ServiceModule.h"
#include "platform/core/Settings.h"
#include "platform/system/SecretStore.h"

namespace platform::system {

namespace {

std::mutex gMutex;
std::shared_ptr<Keychain> gKeychain;

constexpr const char* kModule = "secret";

// The Secret Service client of the keyring's module, loaded on the first use of the keychain;
// null when the module is not there.
const SecretStore* secretStore() {
    return core::ServiceModule::service<SecretStore>(kModule, "stratovane_secret_store");
}

std::string missingModule() {
    return "the keyring client is not installed (" + core::ServiceModule::fileName(kModule) + ")";
}

}  // namespace

Keychain& Keychain::shared() {
    std::lock_guard lock(gMutex);
    if (!gKeychain) gKeychain = std::make_shared<SecretServiceKeychain>();
    return *gKeychain;
}

void Keychain::install(std::shared_ptr<Keychain> keychain) {
    std::lock_guard lock(gMutex);
    gKeychain = std::move(keychain);
}

std::string SecretServiceKeychain::schemaName() {
    return core::Settings::value("BUNDLE_ID") + ".Keychain";
}

void SecretServiceKeychain::reportUnavailable(const std::string& what, const std::string& reason) const {
    if (reported_) return;
    reported_ = true;
    core::Console::print("keychain: no secret service, " + what + " (" + reason + ")");
}

bool SecretServiceKeychain::set(const std::string& account, const std::optional<Bytes>& value) {
    const std::string what = account + (value ? " not kept" : " not deleted");
    const SecretStore* store = secretStore();
    if (!store) {
        reportUnavailable(what, missingModule());
        return false;
    }
    std::string error;
    const bool done = value ? store->store(schemaName(), account, *value,
                                           core::Settings::value("BUNDLE_ID") + ": " + account, error)
                            : store->clear(schemaName(), account, error);
    if (!done) {
        reportUnavailable(what, error);
        return false;
    }
    reported_ = false;
    return true;
}

std::optional<Keychain::Bytes> SecretServiceKeychain::data(const std::string& account) const {
    const SecretStore* store = secretStore();
    if (!store) {
        reportUnavailable(account + " not read", missingModule());
        return std::nullopt;
    }
    std::string error;
    auto bytes = store->lookup(schemaName(), account, error);
    if (!error.empty()) reportUnavailable(account + " not read", error);
    return bytes;
}

}  // namespace platform::system
