#include "resources/bit_plane_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace zn {
namespace {

std::vector<uint8_t> Pack32(const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out(size_t(MaxPackedSize32(int32_t(pixels.size()))) + 1);
  uint8_t* dst = out.data();
  const int32_t size = PackPixels32(pixels.data(), dst, int32_t(pixels.size()));
  EXPECT_EQ(dst, out.data() + size);
  out.resize(size_t(size));
  return out;
}

std::vector<uint8_t> Pack24(const std::vector<uint8_t>& pixels) {
  const int32_t count = int32_t(pixels.size() / 3);
  std::vector<uint8_t> out(size_t(MaxPackedSize32(count)) + 1);
  uint8_t* dst = out.data();
  out.resize(size_t(PackPixels24(pixels.data(), dst, count)));
  return out;
}

std::vector<uint8_t> PackB(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out(size_t(MaxPackedSizeBytes(int32_t(bytes.size()))));
  uint8_t* dst = out.data();
  out.resize(size_t(PackBytes(bytes.data(), dst, int32_t(bytes.size()))));
  return out;
}

// Unpacks from a buffer of exactly the packed size, so that reading past it
// shows under the address sanitizer.
bool Unpack32(const std::vector<uint8_t>& packed, std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> exact(packed);
  const uint8_t* src = exact.data();
  const bool ok = UnpackPixels32(src, exact.data() + exact.size(), pixels.data(), int32_t(pixels.size()));
  if (ok) {
    EXPECT_EQ(src, exact.data() + exact.size());
  }
  return ok;
}

TEST(BitPlanePack, GroupsEqualToThePreviousPixelTakeTwoBytes) {
  const std::vector<uint8_t> black = Pack32(std::vector<uint32_t>(8, 0xFF000000));
  EXPECT_EQ(black, (std::vector<uint8_t>{0, 0}));
  // Blue and red minus green are 0 and alpha does not change: only the green
  // delta of the first pixel (-1, zigzag 1) needs a plane.
  const std::vector<uint8_t> white = Pack32(std::vector<uint32_t>(8, 0xFFFFFFFF));
  EXPECT_EQ(white, (std::vector<uint8_t>{0x10, 0x00, 0x01}));
  // Blue rising by 1 from pixel to pixel: every blue delta zigzags to 2,
  // so plane 0 is empty and plane 1 full.
  std::vector<uint32_t> ramp(8);
  for (uint32_t i = 0; i < 8; ++i) ramp[i] = 0xFF000001 + i;
  EXPECT_EQ(Pack32(ramp), (std::vector<uint8_t>{0x02, 0x00, 0x00, 0xFF}));
  std::vector<uint32_t> sixteen(16, 0xFFFFFFFF);
  EXPECT_EQ(Pack32(sixteen).size(), 3u + 2u) << "the second group repeats its previous pixel";
}

TEST(BitPlanePack, PixelsAfterTheLastGroupAreStoredRaw) {
  std::vector<uint32_t> pixels(9, 0xFF000000);
  pixels[8] = 0x12345678;
  const std::vector<uint8_t> packed = Pack32(pixels);
  ASSERT_EQ(packed.size(), 2u + 4u);
  EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 2, packed.end()), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
  std::vector<uint32_t> back(9);
  ASSERT_TRUE(Unpack32(packed, back));
  EXPECT_EQ(back, pixels);
  // Fewer than a group: all raw; 24-bit pixels are stored with alpha $FF.
  EXPECT_EQ(Pack32({1, 2, 3}).size(), 12u);
  EXPECT_EQ(Pack24({1, 2, 3}), (std::vector<uint8_t>{1, 2, 3, 0xFF}));
  EXPECT_EQ(PackB({9, 8, 7}), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(BitPlanePack, WorstCaseGroupSizes) {
  // Every channel value zigzags to 255, so all eight planes are stored:
  // alpha, blue - green, red - green and green deltas of -128.
  EXPECT_EQ(Pack32(std::vector<uint32_t>(8, 0x7F008000)).size(), 34u);
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 8; ++i) rgb.insert(rgb.end(), {0x00, 0x80, 0x00});
  // Pixel 0 moves green by -128; pixels 1..7 repeat it, so only value 0 of
  // each vector is large, which still needs all eight planes.
  EXPECT_EQ(Pack24(rgb).size(), 26u);
  EXPECT_EQ(PackB(std::vector<uint8_t>(16, 0x80)).size(), 17u);
}

TEST(BitPlanePack, RandomContentRoundTripsForEveryCodec) {
  std::mt19937 rng(20261214);
  for (int32_t count = 0; count <= 33; ++count) {
    for (int pass = 0; pass < 20; ++pass) {
      // Small deltas, full-range noise and runs, so that every plane count
      // from 0 to 8 occurs.
      const int spread = pass % 3 == 0 ? 256 : pass % 3 == 1 ? 5 : 1;
      std::vector<uint32_t> pixels(static_cast<size_t>(count));
      std::vector<uint8_t> bytes(static_cast<size_t>(count)), rgb(3 * size_t(count));
      for (int32_t i = 0; i < count; ++i) {
        pixels[i] = spread == 256 ? uint32_t(rng()) : 0xFF000000u + uint32_t(rng() % unsigned(spread)) * 0x010101u;
        bytes[i] = uint8_t(rng() % unsigned(spread));
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = uint8_t(rng() % unsigned(spread));
      }
      SCOPED_TRACE(testing::Message() << "count " << count << " pass " << pass);

      const std::vector<uint8_t> packed32 = Pack32(pixels);
      EXPECT_LE(packed32.size(), size_t(MaxPackedSize32(count)));
      std::vector<uint32_t> back32(static_cast<size_t>(count));
      ASSERT_TRUE(Unpack32(packed32, back32));
      EXPECT_EQ(back32, pixels);

      std::vector<uint8_t> packed24 = Pack24(rgb);
      std::vector<uint8_t> back24(rgb.size());
      const uint8_t* src = packed24.data();
      ASSERT_TRUE(UnpackPixels24(src, packed24.data() + packed24.size(), back24.data(), count));
      EXPECT_EQ(back24, rgb);

      std::vector<uint8_t> packedB = PackB(bytes);
      EXPECT_LE(packedB.size(), size_t(MaxPackedSizeBytes(count)));
      std::vector<uint8_t> backB(bytes.size());
      src = packedB.data();
      ASSERT_TRUE(UnpackBytes(src, packedB.data() + packedB.size(), backB.data(), count));
      EXPECT_EQ(backB, bytes);
    }
  }
}

TEST(BitPlanePack, ByteDeltaIsUndone) {
  std::vector<uint8_t> bytes = {0, 255, 1, 128, 127, 127, 3};
  const std::vector<uint8_t> original = bytes;
  ByteDelta(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 255, 2, 127, 255, 0, 132}));
  UndoByteDelta(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(bytes, original);
}

TEST(BitPlanePack, DamagedStreamsAreRefusedWithoutReadingPast) {
  std::mt19937 rng(7);
  std::vector<uint32_t> pixels(8 * 4 + 3);
  for (uint32_t& p : pixels) p = rng();
  const std::vector<uint8_t> packed = Pack32(pixels);
  std::vector<uint32_t> out(pixels.size());
  // Every shorter stream ends inside a group or the raw tail.
  for (size_t cut = 0; cut < packed.size(); ++cut) {
    const std::vector<uint8_t> shorter(packed.begin(), packed.begin() + cut);
    EXPECT_FALSE(Unpack32(shorter, out)) << "cut at " << cut;
  }
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int codec;  // 32, 24 or 8
  };
  const std::vector<TCase> cases = {
      {"blue count 9", {0x09, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 32},
      {"alpha count 15", {0x00, 0xF0}, 32},
      {"alpha planes in a 24-bit group", {0x00, 0x10, 0xFF}, 24},
      {"header promises more planes than follow", {0x88, 0x00, 1, 2, 3}, 32},
      {"byte group count 9", {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 8},
      {"byte group header only", {0x11}, 8},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> exact(c.bytes);
    const uint8_t* src = exact.data();
    const uint8_t* end = exact.data() + exact.size();
    std::vector<uint32_t> px(8);
    std::vector<uint8_t> bytes(24);
    const bool ok = c.codec == 32   ? UnpackPixels32(src, end, px.data(), 8)
                    : c.codec == 24 ? UnpackPixels24(src, end, bytes.data(), 8)
                                    : UnpackBytes(src, end, bytes.data(), 16);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(src, exact.data()) << c.name << ": the failing group's start";
  }
}

}  // namespace
}  // namespace zn
