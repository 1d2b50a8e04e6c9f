#pragma once
// TLcgRandom: the program's small repeatable random sequence, the 32-bit
// linear congruence Seed := Seed * 134775813 + 1. Whatever must come out the
// same on every run and machine draws from it: nesting populations, chaos
// stars, tie-breaks of the welder, flames of the fire effect.
#include <cstdint>

namespace zn {

class TLcgRandom {
 public:
  explicit TLcgRandom(uint32_t seed = 0) : seed_(seed) {}

  void SetSeed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed() const { return seed_; }

  // A whole number in [0, N): the upper half of the 64-bit product Seed x N;
  // 0 for N <= 0 (the sequence still advances).
  int32_t Random(int32_t n) {
    Advance();
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(n)) >> 32);
  }

  // A fraction in [0, 1).
  double Fraction() {
    Advance();
    return seed_ * (1.0 / 4294967296.0);
  }

 private:
  void Advance() { seed_ = seed_ * 134775813u + 1u; }
  uint32_t seed_;
};

}  // namespace zn
