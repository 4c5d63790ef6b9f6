#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::system {

// What SecretServiceKeychain asks of the desktop's Secret Service, which it reaches through its
// own service module (stratovane-secret, on libsecret) loaded on the first use of the keychain.
// Items are in the default collection under a schema named `schema`, found by their "account"
// attribute. Each call blocks until the service answers; on a failure `error` says why.
class SecretStore {
  public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~SecretStore() = default;

    virtual bool store(const std::string& schema, const std::string& account, const Bytes& value,
                       const std::string& label, std::string& error) const = 0;
    // Clearing an item that is not there is no failure.
    virtual bool clear(const std::string& schema, const std::string& account, std::string& error) const = 0;
    // Nothing with an empty `error` when there is no such item.
    virtual std::optional<Bytes> lookup(const std::string& schema, const std::string& account,
                                        std::string& error) const = 0;
};

// The module's one entry: extern "C" const SecretStore* stratovane_secret_store(), the one object of the
// service.

}  // namespace platform::system
