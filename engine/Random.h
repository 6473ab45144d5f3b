#pragma once
// The random source: uniform 32-bit values from a seedable generator (PCG32).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { seed_(seed); }

    void seed(std::uint64_t seed) { seed_(seed); }
    std::uint32_t next();

    // r / 4294967295 in double precision: a fraction in [0, 1].
    double fraction() { return next() / 4294967295.0; }
    // lo + (hi - lo) · r / 2^32 in single precision.
    float range(float lo, float hi) { return lo + (hi - lo) * float(next()) / 4294967296.0f; }

private:
    void seed_(std::uint64_t seed);
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
