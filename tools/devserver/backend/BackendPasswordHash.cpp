/*
 * Derives PBKDF2 password hashes with OpenSSL and packs scheme, iteration count, salt and hash
 * into one string. Creation writes that string; verification takes it apart and repeats the
 * derivation with the count and salt found in it. Changing the iteration constant therefore leaves
 * existing strings verifiable.
 */
#include "tools/devserver/backend/BackendPasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

namespace devserver {

namespace {

constexpr std::size_t saltBytes = 16;
// verify() demands exactly this many bytes, so changing the value makes it refuse hashes stored
// earlier.
constexpr std::size_t hashBytes = 32;
constexpr const char* scheme = "pbkdf2-sha256";

std::string toHex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

bool fromHex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // from_chars stops after one digit for a pair like "4g" without an error, so the end
        // pointer is checked too.
        if (ec != std::errc() || ptr != text.data() + i + 2) return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

bool derive(const std::string& password, const std::vector<unsigned char>& salt, int rounds,
            std::vector<unsigned char>& out) {
    // The size set here is also the key length requested from OpenSSL.
    out.assign(hashBytes, 0);
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), rounds, EVP_sha256(),
                             static_cast<int>(out.size()), out.data()) == 1;
}

}  // namespace

std::string BackendPasswordHash::create(const std::string& password) {
    std::vector<unsigned char> salt(saltBytes);
    // Without random bytes no hash is made, and the caller has to check for the empty result
    // before storing it.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    std::vector<unsigned char> hash;
    if (!derive(password, salt, iterations, hash)) return {};
    return std::string(scheme) + "$" + std::to_string(iterations) + "$" + toHex(salt) + "$" + toHex(hash);
}

bool BackendPasswordHash::verify(const std::string& password, const std::string& stored) {
    // scheme $ iterations $ salt $ hash
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = stored.find('$', start);
        parts.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Neither the scheme, decimal digits nor hex contain "$", so a well-formed value splits into
    // exactly four parts.
    if (parts.size() != 4 || parts[0] != scheme) return false;
    int rounds = 0;
    auto [ptr, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), rounds);
    if (ec != std::errc() || ptr != parts[1].data() + parts[1].size() || rounds <= 0) return false;
    std::vector<unsigned char> salt, expected, actual;
    if (!fromHex(parts[2], salt) || !fromHex(parts[3], expected) || expected.size() != hashBytes)
        return false;
    if (!derive(password, salt, rounds, actual)) return false;
    // Both buffers hold hashBytes bytes, expected by the check above and actual by derive(), so
    // the comparison stays within them.
    return CRYPTO_memcmp(actual.data(), expected.data(), hashBytes) == 0;
}

}  // namespace devserver
