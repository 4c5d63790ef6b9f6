#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::system {

// The app's secret store: items of bytes kept by account name, outside every settings file. The
// program uses the desktop's Secret Service; tests install a store of their own.
class Keychain {
  public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~Keychain() = default;

    static Keychain& shared();
    static void install(std::shared_ptr<Keychain> keychain);

    // Keeps `value` under `account`, replacing what was there; no value deletes the item. False
    // when the store could not do it (then nothing was kept anywhere).
    virtual bool set(const std::string& account, const std::optional<Bytes>& value) = 0;
    // The bytes kept under `account`, or nothing.
    virtual std::optional<Bytes> data(const std::string& account) const = 0;
};

// Items in the default collection of the desktop's Secret Service (over libsecret, in the
// keyring's service module: see SecretStore.h), under the app's own schema: its name is the
// bundle identifier followed by ".Keychain", and an item is found by its "account" attribute.
// Without a Secret Service (or without the module) it keeps nothing, never falls back to a file,
// and says so in one console line until a store works again. Calls block the main thread
// for as long as the service takes to answer.
class SecretServiceKeychain final : public Keychain {
  public:
    bool set(const std::string& account, const std::optional<Bytes>& value) override;
    std::optional<Bytes> data(const std::string& account) const override;

    // The schema's name: "com.quillmoss.Stratovane.Keychain" with the default bundle identifier.
    static std::string schemaName();

  private:
    void reportUnavailable(const std::string& what, const std::string& reason) const;
    mutable bool reported_ = false;
};

}  // namespace platform::system
