#include "platform/core/TimeZone.h"

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace platform::core {

namespace {

std::mutex gMutex;
std::optional<TimeZone> gDefault;

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string fixedIdentifier(int seconds) {
    if (seconds == 0) return "GMT";
    int magnitude = seconds < 0 ? -seconds : seconds;
    char buffer[16];
    int hours = magnitude / 3600;
    int minutes = magnitude % 3600 / 60;
    std::snprintf(buffer, sizeof buffer, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', hours, minutes);
    return buffer;
}

// "Europe/Rome" of a path like /usr/share/zoneinfo/Europe/Rome.
std::string zoneFromZoneinfoPath(const std::string& path) {
    auto at = path.find("zoneinfo/");
    if (at == std::string::npos) return "";
    auto name = path.substr(at + 9);
    // Debian's posix/ and right/ trees hold the same zones.
    for (const char* prefix : {"posix/", "right/"}) {
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    }
    return name;
}

std::string deviceZoneIdentifier() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string value = tz;
        if (value[0] == ':') value = value.substr(1);
        if (value.find("zoneinfo/") != std::string::npos) value = zoneFromZoneinfoPath(value);
        return value;
    }
    std::error_code error;
    auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        auto name = zoneFromZoneinfoPath(target.string());
        if (!name.empty()) return name;
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line) && !line.empty()) return line;
    return "GMT";
}

}  // namespace

TimeZone::TimeZone() : TimeZone(gmt()) {}

TimeZone::TimeZone(std::shared_ptr<const icu::TimeZone> zone, std::string identifier)
    : zone_(std::move(zone)), identifier_(std::move(identifier)) {}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (identifier.empty()) return std::nullopt;
    auto id = icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), identifier.size()));
    std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    if (!zone) return std::nullopt;
    icu::UnicodeString resolved;
    zone->getID(resolved);
    if (resolved == UNICODE_STRING_SIMPLE("Etc/Unknown")) return std::nullopt;
    return TimeZone(std::move(zone), toUtf8(resolved));
}

std::optional<TimeZone> TimeZone::fromAbbreviation(std::string_view abbreviation) {
    if (abbreviation == "UTC" || abbreviation == "GMT") return gmt();
    std::string text(abbreviation);
    if (text.rfind("UTC", 0) == 0) text = "GMT" + text.substr(3);
    auto zone = named(text);
    if (!zone) return std::nullopt;
    // Custom ids ("GMT+2") come back as fixed offsets: give them our fixed form.
    if (text.rfind("GMT", 0) == 0) return fixed(zone->zone_->getRawOffset() / 1000);
    return zone;
}

std::optional<TimeZone> TimeZone::fixed(int secondsFromGMT) {
    if (secondsFromGMT < -18 * 3600 || secondsFromGMT > 18 * 3600) return std::nullopt;
    auto identifier = fixedIdentifier(secondsFromGMT);
    auto id = icu::UnicodeString::fromUTF8(identifier);
    auto zone = std::make_shared<icu::SimpleTimeZone>(secondsFromGMT * 1000, id);
    return TimeZone(std::move(zone), identifier);
}

TimeZone TimeZone::gmt() {
    static const TimeZone zone(std::make_shared<icu::SimpleTimeZone>(0, icu::UnicodeString("GMT")), "GMT");
    return zone;
}

TimeZone TimeZone::current() {
    {
        std::lock_guard lock(gMutex);
        if (gDefault) return *gDefault;
    }
    return device();
}

void TimeZone::setDefault(TimeZone zone) {
    std::lock_guard lock(gMutex);
    gDefault = std::move(zone);
}

void TimeZone::resetDefault() {
    std::lock_guard lock(gMutex);
    gDefault.reset();
}

TimeZone TimeZone::device() {
    auto identifier = deviceZoneIdentifier();
    if (identifier == "UTC" || identifier == "GMT") return gmt();
    if (auto zone = named(identifier)) return *zone;
    return gmt();
}

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(date.timeIntervalSince1970 * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (raw + dst) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(date.timeIntervalSince1970 * 1000.0, false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

std::string TimeZone::abbreviation(Date date) const {
    if (identifier_ == "GMT") return "GMT";
    bool dst = isDaylightSavingTime(date);
    icu::UnicodeString name;
    zone_->getDisplayName(dst, icu::TimeZone::SHORT, icu::Locale::getUS(), name);
    return toUtf8(name);
}

}  // namespace platform::core
