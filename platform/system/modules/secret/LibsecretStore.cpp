// The keyring's service module (stratovane-secret): the keychain's items in the desktop's
// Secret Service, over libsecret.
#include <libsecret/secret.h>

#include <map>
#include <mutex>

#include "platform/system/SecretStore.h"

namespace {

using platform::system::SecretStore;

constexpr const char* kAccountAttribute = "account";
constexpr const char* kBytesType = "application/octet-stream";

// A schema names its attributes; its name must outlive every call that uses it.
const SecretSchema* schemaNamed(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, SecretSchema> schemas;
    std::lock_guard lock(mutex);
    auto [at, fresh] = schemas.try_emplace(name);
    if (fresh) {
        SecretSchema& s = at->second;
        s.name = at->first.c_str();
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {kAccountAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {nullptr, SecretSchemaAttributeType(0)};
    }
    return &at->second;
}

// The attributes that find one item; freed with the table.
GHashTable* attributesOf(const std::string& account) {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup(kAccountAttribute), g_strdup(account.c_str()));
    return table;
}

// Takes the error's message and frees it.
std::string take(GError*& error) {
    std::string message = error && error->message ? error->message : "no reason given";
    g_clear_error(&error);
    return message;
}

SecretService* service(std::string& failure) {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) failure = take(error);
    return service;
}

class LibsecretStore final : public SecretStore {
  public:
    bool store(const std::string& schema, const std::string& account, const Bytes& value,
               const std::string& label, std::string& failure) const override {
        SecretService* secrets = service(failure);
        if (!secrets) return false;
        GError* error = nullptr;
        GHashTable* attributes = attributesOf(account);
        SecretValue* secret = secret_value_new(reinterpret_cast<const gchar*>(value.data()),
                                               static_cast<gssize>(value.size()), kBytesType);
        const bool done =
            secret_service_store_sync(secrets, schemaNamed(schema), attributes, SECRET_COLLECTION_DEFAULT,
                                      label.c_str(), secret, nullptr, &error);
        secret_value_unref(secret);
        g_hash_table_unref(attributes);
        g_object_unref(secrets);
        if (!done) failure = take(error);
        return done;
    }

    bool clear(const std::string& schema, const std::string& account, std::string& failure) const override {
        SecretService* secrets = service(failure);
        if (!secrets) return false;
        GError* error = nullptr;
        GHashTable* attributes = attributesOf(account);
        // Clearing reports false when there was nothing to clear; only an error is a failure.
        secret_service_clear_sync(secrets, schemaNamed(schema), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        g_object_unref(secrets);
        if (!error) return true;
        failure = take(error);
        return false;
    }

    std::optional<Bytes> lookup(const std::string& schema, const std::string& account,
                                std::string& failure) const override {
        SecretService* secrets = service(failure);
        if (!secrets) return std::nullopt;
        GError* error = nullptr;
        GHashTable* attributes = attributesOf(account);
        SecretValue* secret =
            secret_service_lookup_sync(secrets, schemaNamed(schema), attributes, nullptr, &error);
        g_hash_table_unref(attributes);
        g_object_unref(secrets);
        if (error) failure = take(error);
        if (!secret) return std::nullopt;
        gsize length = 0;
        const gchar* bytes = secret_value_get(secret, &length);
        Bytes result(reinterpret_cast<const std::uint8_t*>(bytes),
                     reinterpret_cast<const std::uint8_t*>(bytes) + length);
        secret_value_unref(secret);
        return result;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SecretStore* stratovane_secret_store() {
    static const LibsecretStore store;
    return &store;
}
