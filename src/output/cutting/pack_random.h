#pragma once
// The linear congruential generator the nesting search draws from. Each
// search owns one, seeded to 0, so a given input always nests the same way.
#include <cstdint>

namespace zn {

class TPackRandom {
 public:
  explicit TPackRandom(uint32_t Seed = 0) : FSeed(Seed) {}

  void SetSeed(uint32_t Seed) { FSeed = Seed; }
  uint32_t Seed() const { return FSeed; }

  // A whole number in [0, N): the upper half of the 64-bit product seed x N.
  int32_t Random(int32_t N) {
    Advance();
    if (N <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(FSeed) * static_cast<uint32_t>(N)) >> 32);
  }

  // A fraction in [0, 1).
  double Fraction() {
    Advance();
    return FSeed * (1.0 / 4294967296.0);
  }

 private:
  void Advance() { FSeed = FSeed * 134775813u + 1u; }
  uint32_t FSeed;
};

}  // namespace zn
