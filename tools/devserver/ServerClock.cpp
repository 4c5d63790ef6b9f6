#include "tools/devserver/ServerClock.h"

#include <atomic>
#include <cstdio>
#include <ctime>

#include "tools/devserver/CivilTime.h"

namespace devserver {
namespace {

std::atomic<long long> fixedNow{0};
std::atomic<bool> isFixed{false};

}  // namespace

long long ServerClock::now() {
    if (isFixed) return fixedNow;
    return static_cast<long long>(std::time(nullptr));
}

void ServerClock::fix(long long unixSeconds) {
    fixedNow = unixSeconds;
    isFixed = true;
}

std::optional<long long> ServerClock::parseIso(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    if (n < 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return CivilTime::toUnix(y, mo, d) + h * 3600LL + mi * 60LL + s;
}

}  // namespace devserver
