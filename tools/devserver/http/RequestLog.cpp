#include "tools/devserver/http/RequestLog.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>

namespace devserver {
namespace {

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Control characters would let a value forge log lines; they are escaped.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

void appendPairs(std::string& out, const char* label, const std::multimap<std::string, std::string>& pairs) {
    if (pairs.empty()) return;
    out += ' ';
    out += label;
    out += ':';
    for (const auto& [key, value] : pairs) {
        out += ' ';
        out += printable(key);
        out += '=';
        out += RequestLog::isSecretKey(key) ? std::string("***") : printable(value);
    }
}

}  // namespace

RequestLog::~RequestLog() {
    if (file_) std::fclose(file_);
}

bool RequestLog::open(const std::string& file) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = std::fopen(file.c_str(), "a");
    return file_ != nullptr;
}

void RequestLog::write(const Request& request, const std::string& outcome) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::string text = line(request, outcome) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fflush(file_);
    // The file is open for appending, so the next line goes to the new end.
    if (ftruncate(fileno(file_), 0) != 0) std::perror("stratovane-devserver: cannot clear the log");
}

bool RequestLog::isSecretKey(const std::string& key) {
    static const std::array<const char*, 6> secret{"password", "key", "appid", "token", "uuid", "secret"};
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Sign-in without an account sends the device code as "code", and the
    // provider sign-in its user identity as "apple_user": both act as credentials.
    static const std::array<const char*, 2> credential{"code", "apple_user"};
    if (std::any_of(credential.begin(), credential.end(), [&](const char* word) { return lower == word; }))
        return true;
    return std::any_of(secret.begin(), secret.end(),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

std::string RequestLog::line(const Request& request, const std::string& outcome) {
    std::string out = timestamp() + " " + request.method + " " + printable(request.path);
    appendPairs(out, "query", request.query);
    appendPairs(out, "form", request.form);
    out += " -> " + outcome;
    return out;
}

}  // namespace devserver
