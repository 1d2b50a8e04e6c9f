#pragma once
// The welder's own pseudo-random generator. Tracing picks the first segment
// of every result contour at random; with its own seeded generator a weld
// repeats exactly, whatever else in the process draws random numbers. A
// linear congruential generator (multiplier 134775813, increment 1, modulo
// 2^32) gives the same sequence on every platform and standard library.
#include <cstdint>

namespace zn::weld {

class TWeldRandom {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5EED1E55u;

  explicit TWeldRandom(uint32_t seed = kDefaultSeed) : seed_(seed) {}

  // Uniform in [0, Range); 0 for a Range below 1.
  int32_t Next(int32_t range) {
    seed_ = seed_ * 134775813u + 1u;
    if (range < 1) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(range)) >> 32);
  }
  uint32_t Seed() const { return seed_; }

 private:
  uint32_t seed_;
};

}  // namespace zn::weld
