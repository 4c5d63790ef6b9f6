#pragma once

#include <cstdint>

namespace devserver {

// Smooth deterministic noise in -1 ... 1: values hashed on an integer
// lattice, blended with a smoothstep. The same arguments always give the same
// value, on every machine, which keeps the synthetic weather reproducible.
class ValueNoise {
public:
    static double at(double x, double y, double z, std::uint64_t seed);
    static double lattice(long long x, long long y, long long z, std::uint64_t seed);  // -1 ... 1
};

}  // namespace devserver
