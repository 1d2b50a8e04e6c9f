// The bit-plane packer on a 1024 x 768 picture of smooth gradients with
// noise (the kind of picture textures hold), and the area resampler that
// makes texture thumbnails. Throughput in bytes of unpacked pixels.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "resources/bit_plane_pack.h"
#include "resources/texture/texture_resample.h"

namespace {

// Times the 32-bit packer, the unpacker and the thumbnail resampler on the same generated picture,
// and the byte packer on a ramp of its own. Inputs and output buffers are prepared before the
// timed loops, with the MaxPackedSize functions giving the room for packed data. The unpacking
// case packs once beforehand and uses the write pointer left by that call as the end of its input.
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kCount = kWidth * kHeight;

std::vector<uint32_t> Picture() {
  std::mt19937 rng(5);
  std::vector<uint32_t> pixels(kCount);
  // Red is x / 4 and green y / 3, each with noise of 0 to 3, so the mask matters: at x = 1023 red
  // can reach 255 + 3 = 258, which wraps to 2. Blue has no noise and alpha is 255 throughout.
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      pixels[size_t(y) * kWidth + x] = 0xFF000000u | uint32_t((x / 4 + rng() % 4) & 0xFF) << 16 |
                                       uint32_t((y / 3 + rng() % 4) & 0xFF) << 8 | uint32_t((x + y) / 8 & 0xFF);
  return pixels;
}

void BM_PackPixels32(benchmark::State& state) {
  const std::vector<uint32_t> pixels = Picture();
  std::vector<uint8_t> packed(size_t(zn::MaxPackedSize32(kCount)));
  int32_t size = 0;
  for (auto _ : state) {
    // PackPixels32 moves the pointer it is given, so each pass must start again from the front of
    // the buffer.
    uint8_t* dst = packed.data();
    size = zn::PackPixels32(pixels.data(), dst, kCount);
    benchmark::DoNotOptimize(dst);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kCount * 4);
  // Packed bytes over the 3,145,728 unpacked ones; below 1 means the packer saved space.
  state.counters["ratio"] = double(size) / (kCount * 4.0);
}
BENCHMARK(BM_PackPixels32);

void BM_UnpackPixels32(benchmark::State& state) {
  const std::vector<uint32_t> pixels = Picture();
  std::vector<uint8_t> packed(size_t(zn::MaxPackedSize32(kCount)));
  uint8_t* end = packed.data();
  zn::PackPixels32(pixels.data(), end, kCount);
  std::vector<uint32_t> out(kCount);
  for (auto _ : state) {
    const uint8_t* src = packed.data();
    benchmark::DoNotOptimize(zn::UnpackPixels32(src, end, out.data(), kCount));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kCount * 4);
}
BENCHMARK(BM_UnpackPixels32);

void BM_PackBytes(benchmark::State& state) {
  std::vector<uint8_t> bytes(kCount);
  // Each value is held for seven bytes, and the cast wraps to 0 after 256 * 7 = 1792 bytes.
  for (int32_t i = 0; i < kCount; ++i) bytes[i] = uint8_t(i / 7);
  zn::ByteDelta(bytes.data(), kCount);
  std::vector<uint8_t> packed(size_t(zn::MaxPackedSizeBytes(kCount)));
  for (auto _ : state) {
    uint8_t* dst = packed.data();
    benchmark::DoNotOptimize(zn::PackBytes(bytes.data(), dst, kCount));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kCount);
}
BENCHMARK(BM_PackBytes);

void BM_BoxResampleToThumbnail(benchmark::State& state) {
  const std::vector<uint32_t> pixels = Picture();
  zn::TBitmap32 bitmap(kWidth, kHeight);
  std::copy(pixels.begin(), pixels.end(), bitmap.Bits());
  // 96 x 72 keeps the 4:3 shape, so one thumbnail pixel covers about 10.7 source pixels in each
  // direction.
  for (auto _ : state) benchmark::DoNotOptimize(zn::BoxResample32(&bitmap, 96, 72));
  state.SetBytesProcessed(int64_t(state.iterations()) * kCount * 4);
}
BENCHMARK(BM_BoxResampleToThumbnail);

}  // namespace
