#include "platform/core/Locale.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/Localization.h"

namespace platform::core {

namespace {
std::mutex gMutex;
std::optional<Locale> gOverride;

constexpr const char* kPosix = "en_US_POSIX";
}  // namespace

Locale::Locale() : identifier_(kPosix) {}

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {
    for (char& c : identifier_) {
        if (c == '-') c = '_';
    }
    if (identifier_.empty()) identifier_ = kPosix;
}

std::string Locale::languageCode() const {
    return identifier_.substr(0, identifier_.find('_'));
}

std::string Locale::regionCode() const {
    auto first = identifier_.find('_');
    if (first == std::string::npos) return "";
    auto rest = identifier_.substr(first + 1);
    auto second = rest.find('_');
    auto candidate = rest.substr(0, second);
    // "zh_Hant_TW": a four-letter part is the script; the region follows it.
    if (candidate.size() == 4 && second != std::string::npos) {
        auto tail = rest.substr(second + 1);
        candidate = tail.substr(0, tail.find('_'));
    }
    return candidate.size() == 4 ? "" : candidate;
}

Locale Locale::posix() {
    return Locale();
}

Locale Locale::current() {
    {
        std::lock_guard lock(gMutex);
        if (gOverride) return *gOverride;
    }
    const std::string language = Localization::shared().language();
    Locale environment = fromEnvironment();
    if (environment.languageCode() == language) return environment;
    return Locale(language);
}

void Locale::setCurrent(std::optional<Locale> locale) {
    std::lock_guard lock(gMutex);
    gOverride = std::move(locale);
}

Locale Locale::fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return Locale(identifierFromEnvironmentValue(value));
    }
    return Locale();
}

std::string Locale::identifierFromEnvironmentValue(std::string_view value) {
    auto end = value.find_first_of(".@");
    auto base = value.substr(0, end);
    if (base.empty() || base == "C" || base == "POSIX") return kPosix;
    return std::string(base);
}

}  // namespace platform::core
