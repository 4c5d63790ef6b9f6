#pragma once

#include <string>

namespace devserver {

// Salted PBKDF2-HMAC-SHA256 password hashes, kept as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The password itself is never stored.
class BackendPasswordHash {
  public:
    static constexpr int iterations = 100000;

    // A new hash of `password` with a fresh random salt; empty if the random source fails.
    static std::string create(const std::string& password);
    // Whether `password` matches `stored` (compared in constant time); false for a malformed `stored`.
    static bool verify(const std::string& password, const std::string& stored);
};

}  // namespace devserver
