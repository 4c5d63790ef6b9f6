#include "tools/devserver/weather/ValueNoise.h"

#include <cmath>

namespace devserver {
namespace {

std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

double ValueNoise::lattice(long long x, long long y, long long z, std::uint64_t seed) {
    std::uint64_t h = mix(seed);
    h = mix(h ^ static_cast<std::uint64_t>(x));
    h = mix(h ^ static_cast<std::uint64_t>(y));
    h = mix(h ^ static_cast<std::uint64_t>(z));
    return static_cast<double>(h >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
}

double ValueNoise::at(double x, double y, double z, std::uint64_t seed) {
    double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    long long ix = static_cast<long long>(fx), iy = static_cast<long long>(fy),
              iz = static_cast<long long>(fz);
    double tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    auto v = [&](int dx, int dy, int dz) { return lattice(ix + dx, iy + dy, iz + dz, seed); };
    double x00 = lerp(v(0, 0, 0), v(1, 0, 0), tx), x10 = lerp(v(0, 1, 0), v(1, 1, 0), tx);
    double x01 = lerp(v(0, 0, 1), v(1, 0, 1), tx), x11 = lerp(v(0, 1, 1), v(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

double ValueNoise::onSphere(double latDeg, double lonDeg, double scaleDeg, double time, std::uint64_t seed) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    double radius = 1.0 / (scaleDeg * rad);
    double x = radius * std::cos(latDeg * rad) * std::cos(lonDeg * rad);
    double y = radius * std::cos(latDeg * rad) * std::sin(lonDeg * rad);
    double z = radius * std::sin(latDeg * rad);
    double step = std::floor(time);
    double blend = smooth(time - step);
    // Each whole step of time is its own field; neighbouring steps are blended.
    auto field = [&](double k) { return at(x + 31.7 * k, y - 17.3 * k, z + 23.1 * k, seed); };
    double value = lerp(field(step), field(step + 1), blend);
    // Blending two fields narrows the spread halfway; this restores it.
    return value / std::sqrt(blend * blend + (1 - blend) * (1 - blend));
}

}  // namespace devserver
