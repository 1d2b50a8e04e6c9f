#pragma once
// The random numbers of the image operations (noise, padding and refilling
// of palette entries, sample positions). Each operation owns one generator;
// a fixed seed makes an operation repeat exactly, which tests rely on.
#include <cstdint>
#include <random>

namespace zn {

class TImageRandom {
 public:
  explicit TImageRandom(uint32_t seed = 0x5EED) : engine_(seed) {}
  // A whole number in 0..N - 1; 0 for N <= 0.
  int32_t Random(int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace zn
