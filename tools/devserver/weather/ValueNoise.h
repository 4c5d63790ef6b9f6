#pragma once

#include <cstdint>

namespace devserver {

// Smooth deterministic noise in -1 ... 1: values hashed on an integer
// lattice, blended with a smoothstep. The same arguments always give the same
// value, on every machine, which keeps the synthetic weather reproducible.
class ValueNoise {
  public:
    static double at(double x, double y, double z, std::uint64_t seed);
    // Noise over the globe whose features are about `scaleDeg` degrees of arc
    // across everywhere (no stretching towards the poles, no seam at the date
    // line), changing smoothly with `time` (features last about one unit).
    static double onSphere(double latDeg, double lonDeg, double scaleDeg, double time, std::uint64_t seed);
    static double lattice(long long x, long long y, long long z, std::uint64_t seed);  // -1 ... 1
};

}  // namespace devserver
