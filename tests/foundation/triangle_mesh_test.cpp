#include "foundation/bitmap/triangle_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace zn {
namespace {

using TTriangle = std::array<TMeshVertex, 3>;

constexpr TColor32 kUntouched = 0xFF00FF00;

// A vertex whose texture position equals its target position.
TMeshVertex At(float x, float y) { return {x, y, x, y}; }

// Every pixel tells where it came from.
TBitmap32 PositionSource(int32_t w, int32_t h) {
  TBitmap32 b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, Color32(uint8_t(x), uint8_t(y), 7));
  return b;
}

TBitmap32 Target(int32_t w, int32_t h) {
  TBitmap32 b(w, h);
  b.Clear(kUntouched);
  return b;
}

// Number of drawn pixels in each row.
std::vector<int> RowCounts(const TBitmap32& b) {
  std::vector<int> counts;
  for (int32_t y = 0; y < b.Height(); ++y)
    counts.push_back(int(std::count_if(b.ScanLine(y), b.ScanLine(y) + b.Width(),
                                       [](TColor32 c) { return c != kUntouched; })));
  return counts;
}

TEST(BilinearWeights, EaseFromFullWeightToNone) {
  const TBilinearWeights& w = BilinearWeights;
  EXPECT_EQ(w[0], 255);
  EXPECT_EQ(w[1], 255);
  EXPECT_EQ(w[64], 206);
  EXPECT_EQ(w[128], 111);
  EXPECT_EQ(w[192], 30);
  EXPECT_EQ(w[254], 0);
  EXPECT_EQ(w[255], 0);
  EXPECT_TRUE(std::is_sorted(w.rbegin(), w.rend()));
}

TEST(DrawTexturedTriangle, FillsThePixelsWhoseCentresLieInside) {
  struct Case {
    TTriangle triangle;
    std::vector<int> rowCounts;
  } cases[] = {
      // Flat top: only the lower part has rows.
      {{At(0, 0), At(8, 0), At(0, 8)}, {8, 7, 6, 5, 4, 3, 2, 1}},
      // Flat bottom: only the upper part has rows.
      {{At(0, 0), At(0, 8), At(8, 8)}, {1, 2, 3, 4, 5, 6, 7, 8}},
      // Both parts; the middle vertex's row starts the lower part.
      {{At(0, 0), At(8, 4), At(0, 8)}, {1, 3, 5, 7, 7, 5, 3, 1}},
  };
  const TBitmap32 source = PositionSource(8, 8);
  for (const Case& c : cases) {
    for (bool bilinear : {false, true}) {
      TBitmap32 target = Target(8, 8);
      DrawTexturedTriangle(c.triangle, source, target, bilinear);
      EXPECT_EQ(RowCounts(target), c.rowCounts) << "bilinear " << bilinear;
    }
  }
}

TEST(DrawTexturedTriangle, FlatAndDegenerateTrianglesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const TTriangle cases[] = {
      {At(0, 2), At(5, 2), At(9, 2)},        // one row
      {At(0, 0), At(4, 4), At(8, 8)},        // middle vertex on the long edge
      {At(0, 0), At(4, 4), At(8.00005f, 8)},  // span at the middle vertex below 0.0001
      {At(0, 0), At(8, 0), At(0, nan)},
  };
  const TBitmap32 source = PositionSource(8, 8);
  for (const TTriangle& t : cases) {
    TBitmap32 target = Target(8, 8);
    DrawTexturedTriangle(t, source, target, true);
    EXPECT_EQ(RowCounts(target), std::vector<int>(8, 0)) << t[2].X << " " << t[2].Y;
  }
}

TEST(DrawTexturedTriangle, VertexOrderDoesNotMatter) {
  TTriangle t{TMeshVertex{1.3f, 0.7f, 0.2f, 0.1f}, TMeshVertex{9.6f, 3.2f, 7.9f, 2.5f},
              TMeshVertex{4.1f, 11.8f, 3.3f, 9.4f}};
  const TBitmap32 source = PositionSource(12, 12);
  for (bool bilinear : {false, true}) {
    TBitmap32 reference = Target(12, 12);
    DrawTexturedTriangle(t, source, reference, bilinear);
    std::array<int, 3> order{0, 1, 2};
    while (std::next_permutation(order.begin(), order.end())) {
      TBitmap32 target = Target(12, 12);
      DrawTexturedTriangle({t[order[0]], t[order[1]], t[order[2]]}, source, target, bilinear);
      EXPECT_TRUE(std::equal(target.Bits(), target.Bits() + 144, reference.Bits()))
          << order[0] << order[1] << order[2] << " bilinear " << bilinear;
    }
  }
}

// Pixel centres map to source pixel centres, where bilinear sampling gives
// the source pixel itself: texture position (0.5, 0.5) is exactly pixel (0, 0).
TEST(DrawTexturedTriangle, IdentityMappingCopiesTheSourceExactly) {
  const TBitmap32 source = PositionSource(16, 16);
  for (bool bilinear : {false, true}) {
    TBitmap32 target = Target(16, 16);
    DrawTexturedTriangle({At(0, 0), At(16, 0), At(0, 16)}, source, target, bilinear);
    DrawTexturedTriangle({At(16, 0), At(16, 16), At(0, 16)}, source, target, bilinear);
    EXPECT_TRUE(std::equal(target.Bits(), target.Bits() + 256, source.Bits())) << bilinear;
  }
}

TEST(DrawTexturedTriangle, SourceReadsBeyondItsEdgesGiveItsOuterColour) {
  TBitmap32 source(4, 8);
  source.Clear(0xFFFF0000);
  source.SetOuterColor(0xFF0000FF);
  // U = X - 4: source columns 0..3 land on target columns 4..7.
  const auto v = [](float x, float y) { return TMeshVertex{x, y, x - 4, y}; };
  // Bilinear reads take the left neighbour at column c - 1 and clamp the
  // right one to the last column, so column 3 (U = -0.5) still reads the
  // source's first column while column 8 (U = 4.5) falls outside.
  const struct {
    bool bilinear;
    int firstInside, lastInside;
  } cases[] = {{false, 4, 7}, {true, 3, 7}};
  for (const auto& c : cases) {
    TBitmap32 target = Target(16, 8);
    DrawTexturedTriangle({v(0, 0), v(16, 0), v(0, 8)}, source, target, c.bilinear);
    DrawTexturedTriangle({v(16, 0), v(16, 8), v(0, 8)}, source, target, c.bilinear);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 16; ++x)
        ASSERT_EQ(target.Pixel(x, y), x >= c.firstInside && x <= c.lastInside ? 0xFFFF0000u : 0xFF0000FFu)
            << x << "," << y << " bilinear " << c.bilinear;
  }
}

TEST(DrawTexturedTriangle, BilinearSamplingWeighsNeighboursByTheEasedTable) {
  // Target pixel (0, 0) reads U = 1.0, half way between a black and a white
  // source pixel: the left one weighs BilinearWeights[128] = 111. With one
  // source row the lower neighbour is clamped to it; with two all four
  // neighbours lie inside.
  for (int32_t rows : {1, 2}) {
    TBitmap32 source(2, rows);
    for (int32_t y = 0; y < rows; ++y) {
      source.SetPixel(0, y, 0xFF000000);
      source.SetPixel(1, y, 0xFFFFFFFF);
    }
    TBitmap32 target = Target(1, 1);
    const auto v = [rows](float x, float y) {
      return TMeshVertex{x, y, x + 0.5f, y + 0.5f * float(rows - 1)};
    };
    DrawTexturedTriangle({v(0, 0), v(2, 0), v(0, 2)}, source, target, true);
    EXPECT_EQ(target.Pixel(0, 0), 0xFF909090u) << rows;
  }
}

TEST(DrawTexturedTriangle, WritesOnlyInsideTheTargetClip) {
  // Inside the clip the pixels are those of a drawing that the target holds
  // wholly; rows and columns before the clip are passed over without
  // changing them.
  const TTriangle t{TMeshVertex{0.8f, 0.3f, 0.3f, 0.9f}, TMeshVertex{15.6f, 5.2f, 13.1f, 3.3f},
                    TMeshVertex{3.1f, 15.4f, 2.2f, 11.6f}};
  const TBitmap32 source = PositionSource(16, 16);
  const TRect clips[] = {{2, 3, 6, 5}, {0, 7, 16, 16}, {9, 0, 16, 16}, {3, 12, 4, 13}};
  for (bool bilinear : {false, true}) {
    TBitmap32 reference = Target(16, 16);
    DrawTexturedTriangle(t, source, reference, bilinear);
    for (const TRect& clip : clips) {
      TBitmap32 target = Target(16, 16);
      target.SetClipRect(clip);
      DrawTexturedTriangle(t, source, target, bilinear);
      for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
          const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
          ASSERT_EQ(target.Pixel(x, y), inside ? reference.Pixel(x, y) : kUntouched)
              << x << "," << y << " clip " << clip.Left << "," << clip.Top << " bilinear " << bilinear;
        }
      }
    }
  }
}

TEST(DrawTexturedTriangle, FarOffVerticesDrawTheVisiblePart) {
  TBitmap32 source(1, 1);
  source.Clear(0xFFFF0000);
  TBitmap32 target = Target(8, 8);
  DrawTexturedTriangle({TMeshVertex{0, 0, 0.5f, 0.5f}, TMeshVertex{1e30f, 0, 0.5f, 0.5f},
                        TMeshVertex{0, 1e30f, 0.5f, 0.5f}},
                       source, target, false);
  EXPECT_EQ(RowCounts(target), std::vector<int>(8, 8));
}

struct TScanRecord {
  std::vector<TMeshPixel> pixels;
  void Visit(TMeshPixel& p) { pixels.push_back(p); }
  TMeshPixelCallback Callback() { return TMeshPixelCallback::Bind<&TScanRecord::Visit>(this); }
};

TEST(ScanTriangle, VisitsEachPixelWithItsInterpolatedAttributes) {
  const TTriangle t{TMeshVertex{0, 0, 0, 10}, TMeshVertex{8, 0, 8, 10}, TMeshVertex{0, 8, 0, 2}};
  TMeshPixel pixel;
  pixel.Vertices = t.data();
  TScanRecord record;
  ScanTriangle(pixel, record.Callback());

  std::vector<int> rowCounts(8, 0);
  for (const TMeshPixel& p : record.pixels) {
    ASSERT_TRUE(p.Y >= 0 && p.Y < 8 && p.X >= 0 && p.X < 8 - p.Y) << p.X << "," << p.Y;
    ++rowCounts[p.Y];
    EXPECT_EQ(p.Vertices, t.data());
    // A and B are the vertices' U and V, linear over the triangle.
    EXPECT_NEAR(p.A, p.X + 0.5f, 1e-5f);
    EXPECT_NEAR(p.B, 10.0f - (p.Y + 0.5f), 1e-5f);
  }
  EXPECT_EQ(rowCounts, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(t[1].X, 8.0f);  // the caller's vertices keep their order
}

TEST(ScanTriangle, SpansTakeCentresWithinATenThousandthOfTheirEdges) {
  // Row 0 runs from X 0.50005 to 1.49995: both pixel centres lie just outside
  // it, yet both are visited.
  const TTriangle t{At(0.50005f, 0), At(2.49985f, 0), At(0.50005f, 1)};
  TMeshPixel pixel;
  pixel.Vertices = t.data();
  TScanRecord record;
  ScanTriangle(pixel, record.Callback());
  ASSERT_EQ(record.pixels.size(), 2u);
  EXPECT_EQ(record.pixels[0].X, 0);
  EXPECT_EQ(record.pixels[1].X, 1);
}

TEST(ScanTriangle, NothingWithoutVerticesOrCallback) {
  const TTriangle t{At(0, 0), At(8, 0), At(0, 8)};
  TScanRecord record;
  TMeshPixel pixel;
  ScanTriangle(pixel, record.Callback());
  pixel.Vertices = t.data();
  ScanTriangle(pixel, TMeshPixelCallback{});
  EXPECT_TRUE(record.pixels.empty());
}

TEST(TriangleQuadratic, ReproducesTheSquaredDistanceFromTheFirstCorner) {
  const TTriangle cases[] = {
      {TMeshVertex{1, 2, 9, 9}, TMeshVertex{4, 6, 0, 0}, TMeshVertex{-3, 5, 3, 1}},
      {TMeshVertex{-7.5f, 0.25f}, TMeshVertex{12, -3}, TMeshVertex{0.5f, 20}},
  };
  for (const TTriangle& t : cases) {
    const TTriangleQuadratic q = FitTriangleQuadratic(t);
    const auto squared = [&](const TMeshVertex& p) {
      return (p.X - t[0].X) * (p.X - t[0].X) + (p.Y - t[0].Y) * (p.Y - t[0].Y);
    };
    EXPECT_EQ(EvalTriangleQuadratic(q, 0, 0), 0.0f);
    EXPECT_EQ(EvalTriangleQuadratic(q, 1, 0), squared(t[1]));
    EXPECT_EQ(EvalTriangleQuadratic(q, 0, 1), squared(t[2]));
    for (auto [s, u] : {std::pair{0.25, 0.5}, {0.7, 0.1}, {1.5, -0.5}}) {
      const double x = (1 - s - u) * t[0].X + s * t[1].X + u * t[2].X - t[0].X;
      const double y = (1 - s - u) * t[0].Y + s * t[1].Y + u * t[2].Y - t[0].Y;
      EXPECT_NEAR(EvalTriangleQuadratic(q, float(s), float(u)), x * x + y * y, 1e-3) << s << "," << u;
    }
  }
}

}  // namespace
}  // namespace zn
