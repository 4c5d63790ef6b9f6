#include "tools/devserver/tiles/TileAddress.h"

#include <charconv>
#include <cmath>

namespace devserver {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool readNumber(const std::string& text, long long& into) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), into);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<TileAddress> TileAddress::parse(const std::string& text) {
    const std::string suffix = ".png";
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string body = text.substr(0, text.size() - suffix.size());
    auto first = body.find('/');
    auto second = first == std::string::npos ? std::string::npos : body.find('/', first + 1);
    if (second == std::string::npos || body.find('/', second + 1) != std::string::npos) return std::nullopt;
    long long z = 0, x = 0, y = 0;
    if (!readNumber(body.substr(0, first), z) || !readNumber(body.substr(first + 1, second - first - 1), x) ||
        !readNumber(body.substr(second + 1), y))
        return std::nullopt;
    if (z < 0 || z > kMaxZoom) return std::nullopt;
    long long n = 1LL << z;
    if (x < 0 || x >= n || y < 0 || y >= n) return std::nullopt;
    return TileAddress{static_cast<int>(z), x, y};
}

double TileAddress::longitudeAt(double px) const {
    double world = kSize * std::ldexp(1.0, z);
    return (x * kSize + px) / world * 360.0 - 180.0;
}

double TileAddress::latitudeAt(double py) const {
    double world = kSize * std::ldexp(1.0, z);
    double n = kPi * (1.0 - 2.0 * (y * kSize + py) / world);
    return std::atan(std::sinh(n)) * 180.0 / kPi;
}

double TileAddress::worldX(double lon, int z) {
    return (lon + 180.0) / 360.0 * kSize * std::ldexp(1.0, z);
}

double TileAddress::worldY(double lat, int z) {
    double clamped = std::fmax(-85.0511, std::fmin(85.0511, lat)) * kPi / 180.0;
    double mercator = std::log(std::tan(kPi / 4.0 + clamped / 2.0));
    return (1.0 - mercator / kPi) / 2.0 * kSize * std::ldexp(1.0, z);
}

}  // namespace devserver
