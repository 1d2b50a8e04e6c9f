#include "foundation/bitmap/bitmap32.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/bitmap/byte_map.h"
#include "foundation/bitmap/grid_storage.h"

namespace zn {
namespace {

// Channel C of a colour whose four channels are C, C + 1, C + 2, C + 3 (mod 256).
TColor32 Spread(uint32_t c) { return Color32(uint8_t(c + 1), uint8_t(c + 2), uint8_t(c + 3), uint8_t(c)); }

TEST(Color32, CombineRoundsEachWeightedChannel) {
  for (uint32_t w = 0; w < 256; ++w) {
    for (uint32_t x = 0; x < 256; ++x) {
      for (uint32_t y : {0u, 1u, 77u, 128u, 254u, 255u}) {
        const TColor32 c = Combine(Spread(x), Spread(y), uint8_t(w));
        for (int shift = 0; shift < 32; shift += 8) {
          const uint32_t xc = (Spread(x) >> shift) & 255;
          const uint32_t yc = (Spread(y) >> shift) & 255;
          const auto expected =
              uint32_t(std::lround(xc * w / 255.0) + std::lround(yc * (255 - w) / 255.0));
          ASSERT_EQ((c >> shift) & 255, expected) << "x " << x << " y " << y << " w " << w;
        }
      }
      ASSERT_EQ(Combine(Spread(x), Spread(x), uint8_t(w)), Spread(x));
    }
  }
}

TEST(Color32, BilinearCombineEqualsCombiningRowsThenColumns) {
  uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 10000; ++i) {
    const TColor32 ul = next(), ur = next(), ll = next(), lr = next();
    const auto wx = uint8_t(next() >> 24), wy = uint8_t(next() >> 24);
    ASSERT_EQ(CombineBilinear(ul, ur, ll, lr, wx, wy),
              Combine(Combine(ul, ur, wx), Combine(ll, lr, wx), wy));
  }
}

TEST(Color32, BlendPutsForegroundOverBackgroundByItsAlpha) {
  struct Case {
    TColor32 f, b;
    uint8_t master;
    TColor32 expected;
  } cases[] = {
      {0x00FF0000, 0xFF0000FF, 255, 0xFF0000FF},  // transparent: background stays
      {0xFFFF0000, 0x000000FF, 255, 0xFFFF0000},  // opaque: foreground replaces
      {0x80FF0000, 0xFF0000FF, 255, 0xFF80007F},
      {0x80FFFFFF, 0x00000000, 255, 0x80808080},  // alpha 128 + 0; colours not divided
      {0xFF00FF00, 0xFF000000, 128, 0xFF008000},  // master alpha halves the foreground
      {0xFF00FF00, 0xFF000000, 0, 0xFF000000},
  };
  for (const Case& c : cases) EXPECT_EQ(Blend(c.f, c.b, c.master), c.expected) << std::hex << c.f;
  EXPECT_EQ(Blend(0x80FF0000, 0xFF0000FF), 0xFF80007Fu);
}

TEST(Bitmap32, SizeChangesClearPixelsAndResetTheClip) {
  TBitmap32 b(4, 3);
  EXPECT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Height(), 3);
  EXPECT_EQ(b.ScanLine(2), b.Bits() + 8);  // rows are exactly Width pixels apart
  b.Clear(0xFF123456);
  b.SetClipRect({1, 1, 2, 2});
  b.SetSize(4, 3);  // same size: nothing changes
  EXPECT_EQ(b.Pixel(3, 2), 0xFF123456u);
  EXPECT_EQ(b.ClipRect(), (TRect{1, 1, 2, 2}));
  b.SetSize(5, 3);
  EXPECT_EQ(b.Pixel(4, 2), 0u);
  EXPECT_EQ(b.ClipRect(), (TRect{0, 0, 5, 3}));

  b.SetSize(0, 11);  // empty in one direction only
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Height(), 11);
  b.SetSize(-3, -1);
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
}

TEST(Bitmap32, CheckedAccessUsesOuterColourAndClip) {
  TBitmap32 b(3, 3);
  b.SetOuterColor(0x11223344);
  b.Clear(0xFF000000);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 3}, {INT32_MIN, INT32_MAX}})
    EXPECT_EQ(b.PixelS(x, y), 0x11223344u) << x << "," << y;
  EXPECT_EQ(b.PixelS(2, 2), 0xFF000000u);

  b.SetClipRect({1, 0, 10, 10});  // kept inside the bitmap
  EXPECT_EQ(b.ClipRect(), (TRect{1, 0, 3, 3}));
  b.SetPixelS(0, 0, 0xFFFFFFFF);
  b.SetPixelS(3, 0, 0xFFFFFFFF);
  b.SetPixelS(1, 0, 0xFFFFFFFF);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFFFFFFFu);

  b.SetClipRect({5, 5, 8, 8});
  EXPECT_EQ(b.ClipRect(), TRect{});
}

TEST(Bitmap32, FillRectStaysInsideTheClipAndClearDoesNot) {
  TBitmap32 b(4, 4);
  b.SetClipRect({0, 0, 3, 4});
  b.FillRect({-5, 1, 10, 3}, 0xFFFF0000);
  EXPECT_EQ(b.Pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(b.Pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(b.Pixel(3, 1), 0u);
  EXPECT_EQ(b.Pixel(0, 0), 0u);
  EXPECT_EQ(b.Pixel(0, 3), 0u);
  b.FillRect({2, 2, 1, 3}, 0xFF00FF00);  // inverted: nothing
  EXPECT_EQ(b.Pixel(1, 2), 0xFFFF0000u);
  b.Clear(0xFF0000FF);
  EXPECT_EQ(b.Pixel(3, 3), 0xFF0000FFu);
}

TEST(Bitmap32, OpaqueDrawCopiesInsideTheTargetClip) {
  TBitmap32 src(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixel(x, y, Color32(uint8_t(x), uint8_t(y), 0, 10));
  TBitmap32 dst(4, 4);
  dst.SetClipRect({0, 0, 4, 3});
  src.DrawTo(dst, 2, 2);  // only (2..3, 2) is inside the clip
  EXPECT_EQ(dst.Pixel(2, 2), src.Pixel(0, 0));  // alpha ignored when opaque
  EXPECT_EQ(dst.Pixel(3, 2), src.Pixel(1, 0));
  EXPECT_EQ(dst.Pixel(2, 3), 0u);

  dst.Clear(0);
  dst.ResetClipRect();
  src.DrawTo(dst, -1, -1);  // negative offsets cut the source
  EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(1, 1));
  EXPECT_EQ(dst.Pixel(1, 0), src.Pixel(2, 1));
  EXPECT_EQ(dst.Pixel(0, 1), 0u);

  dst.Clear(0);
  src.DrawTo(dst, 0, 0, {1, 1, 9, 9});  // source rectangle cut to the bitmap
  EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(1, 1));
  EXPECT_EQ(dst.Pixel(1, 0), src.Pixel(2, 1));
  EXPECT_EQ(dst.Pixel(2, 0), 0u);
  EXPECT_EQ(dst.Pixel(0, 1), 0u);

  src.DrawTo(dst, INT32_MAX, INT32_MIN);  // far off: nothing, no overflow
}

TEST(Bitmap32, BlendDrawUsesPixelAlphaAndMasterAlpha) {
  TBitmap32 src(2, 1);
  src.SetPixel(0, 0, 0xFFFFFFFF);
  src.SetPixel(1, 0, 0x80FFFFFF);
  src.SetDrawMode(dmBlend);
  TBitmap32 dst(2, 1);
  dst.Clear(0xFF000000);
  src.DrawTo(dst, 0, 0);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.Pixel(1, 0), 0xFF808080u);

  dst.Clear(0xFF000000);
  src.SetMasterAlpha(128);
  src.DrawTo(dst, 0, 0);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF808080u);
  EXPECT_EQ(dst.Pixel(1, 0), 0xFF404040u);
}

TEST(Bitmap32, DrawingOntoItselfMovesThePixels) {
  TBitmap32 b(3, 3);
  for (int i = 0; i < 9; ++i) b.Bits()[i] = TColor32(i);
  b.DrawTo(b, 1, 1);  // scroll down and right by one
  EXPECT_EQ(b.Pixel(0, 2), 6u);
  EXPECT_EQ(b.Pixel(1, 2), 3u);
  EXPECT_EQ(b.Pixel(2, 2), 4u);
  EXPECT_EQ(b.Pixel(2, 1), 1u);
}

TEST(ByteMap, ValuesAreReadAndWrittenByPosition) {
  TByteMap m(3, 2);
  EXPECT_EQ(m.Value(2, 1), 0);
  m.SetValue(2, 1, 200);
  EXPECT_EQ(m.Bits()[5], 200);  // row after row
  m.Clear(7);
  EXPECT_EQ(m.Value(0, 0), 7);
  m.SetSize(3, 2);
  EXPECT_EQ(m.Value(2, 1), 7);
  m.SetSize(2, 2);
  EXPECT_EQ(m.Value(1, 1), 0);
  EXPECT_FALSE(m.Empty());
}

// Full-size maps of large pictures have storage of their own: their values
// must survive copies and moves like a small map's, and a new size must
// start from zeros even where the old storage is reused.
TEST(ByteMap, LargeMapsCopyMoveAndResizeLikeSmallOnes) {
  for (const auto& [w, h] : {std::pair{2048, 2048}, std::pair{2049, 2049}}) {
    SCOPED_TRACE(w);
    TByteMap m(w, h);
    EXPECT_EQ(m.Value(w - 1, h - 1), 0);
    m.SetValue(0, 0, 1);
    m.SetValue(w - 1, h - 1, 2);
    TByteMap copy = m;
    m.SetValue(0, 0, 3);
    EXPECT_EQ(copy.Value(0, 0), 1);
    EXPECT_EQ(copy.Value(w - 1, h - 1), 2);
    const TByteMap moved = std::move(copy);
    EXPECT_EQ(moved.Value(w - 1, h - 1), 2);
    copy = moved;
    copy.SetSize(w, h + 1);
    EXPECT_EQ(copy.Value(w - 1, h - 1), 0);
    EXPECT_EQ(copy.Value(w - 1, h), 0);
    copy.SetSize(8, 8);
    EXPECT_EQ(copy.Value(7, 7), 0);
  }
}

// Minor page faults of the calling thread so far.
long ThreadPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// A trace makes and drops the same full-size maps on every run: a block
// given back, from a map of a 1,000 px picture on, is handed to the next
// grid of its length, so writing it again costs no page faults.
TEST(GridStorage, ABlockGivenBackIsTakenAgainByTheNextGridOfItsLength) {
  for (const std::size_t bytes : {std::size_t(1) << 20, std::size_t(9) << 20}) {
    const std::size_t larger = bytes + (std::size_t(4) << 20);
    void* first = AllocateGridBytes(bytes);
    std::memset(first, 1, bytes);
    FreeGridBytes(first, bytes);
    void* other = AllocateGridBytes(larger);
    void* again = AllocateGridBytes(bytes);
    const long faults = ThreadPageFaults();
    std::memset(again, 2, bytes);
    EXPECT_LT(ThreadPageFaults() - faults, 8) << bytes;
    EXPECT_EQ(again, first) << bytes;
    EXPECT_NE(other, first) << bytes;
    FreeGridBytes(again, bytes);
    FreeGridBytes(other, larger);
  }
}

}  // namespace
}  // namespace zn
