#include "foundation/bitmap/triangle_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zn {

namespace {

constexpr TBilinearWeights MakeBilinearWeights() {
  TBilinearWeights weights{};
  for (int i = 0; i < 256; ++i) {
    const double x = (255 - i) / 255.0;
    const double y = 1.0 - x * x;
    // 255 y^2 is never exactly half way between integers, so adding a half
    // and truncating rounds to nearest.
    const double value = 255.0 - 255.0 * y * y;
    weights[i] = uint8_t(std::clamp(int(value + 0.5), 0, 255));
  }
  return weights;
}

// Nothing this far away is inside a bitmap; saturating there keeps far-off
// and non-finite positions from overflowing integer conversions.
constexpr float kFarAway = 1073741824.0f;  // 2^30
constexpr int32_t kFarAwayInt = 1 << 30;

// Truncation toward zero, saturated at +-2^30; NaN gives 0.
int32_t TruncSaturated(float x) {
  if (x >= kFarAway) return kFarAwayInt;
  if (x > -kFarAway) return int32_t(x);
  return x < 0.0f ? -kFarAwayInt : 0;
}

int32_t FloorSaturated(float x) { return TruncSaturated(std::floor(x)); }

// 16.16 fixed point, rounded to nearest (halves to even), saturated; NaN
// gives 0.
int32_t ToFixed(float x) {
  const float v = x * 65536.0f;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v > -2147483648.0f) return int32_t(std::nearbyint(v));
  return v < 0.0f ? INT32_MIN : 0;
}

bool IsFinite(const TMeshVertex& v) {
  return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.U) && std::isfinite(v.V);
}

// The three vertices ordered by Y; equal heights keep the given order.
std::array<TMeshVertex, 3> SortedByY(const TMeshVertex* vertices) {
  std::array<TMeshVertex, 3> v{vertices[0], vertices[1], vertices[2]};
  if (v[1].Y < v[0].Y) std::swap(v[0], v[1]);
  if (v[2].Y < v[0].Y) std::swap(v[0], v[2]);
  if (v[2].Y < v[1].Y) std::swap(v[1], v[2]);
  return v;
}

// ---- Textured triangles ----------------------------------------------------

// Source reads at 16.16 positions. Positions are taken as unsigned, so
// negative ones fall outside the source and read as its outer colour.
TColor32 SampleNearest(const TBitmap32& source, uint32_t u, uint32_t v) {
  return source.PixelS(int32_t(u >> 16), int32_t(v >> 16));
}

TColor32 SampleBilinear(const TBitmap32& source, uint32_t u, uint32_t v) {
  // Half a pixel on: column c then lies right of the position, c - 1 left.
  const uint32_t a = u + 0x8000u;
  const uint32_t b = v + 0x8000u;
  const auto c = int32_t(a >> 16);
  const auto r = int32_t(b >> 16);
  const uint8_t wx = BilinearWeights[(a >> 8) & 255];
  const uint8_t wy = BilinearWeights[(b >> 8) & 255];
  const int32_t w = source.Width();
  if (c >= 1 && c < w && r >= 1 && r < source.Height()) {
    // All four neighbours inside: no reads need checking.
    const TColor32* upper = source.ScanLine(r - 1) + (c - 1);
    return CombineBilinear(upper[0], upper[1], upper[w], upper[w + 1], wx, wy);
  }
  // At and beyond the edges the right and lower neighbours are clamped to
  // the last column and row; whatever still lies outside reads as the outer
  // colour.
  const int32_t right = std::min(c, w - 1);
  const int32_t left = c == 0 ? 0 : c - 1;
  const int32_t lower = std::min(r, source.Height() - 1);
  const int32_t upper = r == 0 ? 0 : r - 1;
  return CombineBilinear(source.PixelS(left, upper), source.PixelS(right, upper),
                         source.PixelS(left, lower), source.PixelS(right, lower), wx, wy);
}

// The edges of a triangle part at one row: left and right X and the texture
// position on the left edge.
struct TSpanEdges {
  float XLeft;
  float XRight;
  float ULeft;
  float VLeft;

  void Advance(const TSpanEdges& step, float count) {
    XLeft += step.XLeft * count;
    XRight += step.XRight * count;
    ULeft += step.ULeft * count;
    VLeft += step.VLeft * count;
  }
};

// One part of a textured triangle: the rows between Apex and the height of
// Middle, bounded by the long edge (Apex to Far) and the short edge (Apex to
// Middle). The upper part runs down from the top vertex (Dir +1), the lower
// part up from the bottom vertex (Dir -1); FirstRow is the row nearest Apex.
template <TColor32 (*Sample)(const TBitmap32&, uint32_t, uint32_t)>
void DrawTrianglePart(const TMeshVertex& apex, const TMeshVertex& middle, const TMeshVertex& far,
                      int32_t firstRow, int32_t rowCount, int32_t dir, const TBitmap32& source,
                      TBitmap32& target) {
  const float longDY = far.Y - apex.Y;
  const float shortDY = middle.Y - apex.Y;
  const float longDX = (far.X - apex.X) / longDY;
  const float longDU = (far.U - apex.U) / longDY;
  const float longDV = (far.V - apex.V) / longDY;
  const float shortDX = (middle.X - apex.X) / shortDY;
  const float shortDU = (middle.U - apex.U) / shortDY;
  const float shortDV = (middle.V - apex.V) / shortDY;

  // The span at the middle vertex's height gives the texture gradients of
  // the whole part. Ties make the short edge the left one.
  const bool longIsLeft = dir > 0 ? shortDX > longDX : shortDX < longDX;
  const TMeshVertex onLong{apex.X + longDX * shortDY, middle.Y, apex.U + longDU * shortDY,
                           apex.V + longDV * shortDY};
  const TMeshVertex& leftEnd = longIsLeft ? onLong : middle;
  const TMeshVertex& rightEnd = longIsLeft ? middle : onLong;
  const float width = rightEnd.X - leftEnd.X;
  if (!(std::fabs(width) >= 0.0001f)) return;
  const float gradU = (rightEnd.U - leftEnd.U) / width;
  const float gradV = (rightEnd.V - leftEnd.V) / width;
  const uint32_t stepU = uint32_t(ToFixed(gradU));
  const uint32_t stepV = uint32_t(ToFixed(gradV));

  const TSpanEdges slopes = longIsLeft ? TSpanEdges{longDX, shortDX, longDU, longDV}
                                       : TSpanEdges{shortDX, longDX, shortDU, shortDV};
  TSpanEdges edges{apex.X, apex.X, apex.U, apex.V};
  edges.Advance(slopes, float(firstRow) + 0.5f - apex.Y);
  const float d = float(dir);
  const TSpanEdges step{d * slopes.XLeft, d * slopes.XRight, d * slopes.ULeft, d * slopes.VLeft};

  // Rows outside the target's clip draw nothing; those before it are passed
  // in one step.
  const TRect& clip = target.ClipRect();
  const int64_t first = firstRow;
  const int64_t skipRows = std::max<int64_t>(0, dir > 0 ? clip.Top - first : first - clip.Bottom + 1);
  const int64_t endRow = std::min<int64_t>(rowCount, dir > 0 ? clip.Bottom - first : first - clip.Top + 1);
  if (skipRows > 0) edges.Advance(step, float(skipRows));
  for (int64_t k = skipRows; k < endRow; ++k, edges.Advance(step, 1.0f)) {
    const int32_t firstColumn = TruncSaturated(edges.XLeft + 0.5f);
    const int32_t endColumn = TruncSaturated(edges.XRight + 0.5f);
    const int32_t from = std::max(firstColumn, clip.Left);
    const int32_t to = std::min(endColumn, clip.Right);
    if (from >= to) continue;
    const float centre = float(firstColumn) + 0.5f - edges.XLeft;
    // Stepping from the first column to the clip is exact in fixed point
    // (wrapping like the per-pixel additions it stands for).
    const uint32_t skipped = uint32_t(from - firstColumn);
    uint32_t u = uint32_t(ToFixed(edges.ULeft + centre * gradU)) + skipped * stepU;
    uint32_t v = uint32_t(ToFixed(edges.VLeft + centre * gradV)) + skipped * stepV;
    TColor32* row = target.ScanLine(int32_t(first + dir * k));
    for (int32_t x = from; x < to; ++x, u += stepU, v += stepV) row[x] = Sample(source, u, v);
  }
}

template <TColor32 (*Sample)(const TBitmap32&, uint32_t, uint32_t)>
void DrawTriangle(const std::array<TMeshVertex, 3>& vertices, const TBitmap32& source,
                  TBitmap32& target) {
  const auto [v0, v1, v2] = SortedByY(vertices.data());
  const int32_t y0 = TruncSaturated(v0.Y + 0.5f);
  const int32_t y1 = TruncSaturated(v1.Y + 0.5f);
  const int32_t y2 = TruncSaturated(v2.Y + 0.5f);
  if (y0 < y1) DrawTrianglePart<Sample>(v0, v1, v2, y0, y1 - y0, 1, source, target);
  if (y1 < y2) DrawTrianglePart<Sample>(v2, v1, v0, y2 - 1, y2 - y1, -1, source, target);
}

// ---- Scanned triangles -----------------------------------------------------

// One part of a scanned triangle, from Apex to the height of Middle, as in
// DrawTrianglePart but with every row measured afresh from Apex.
void ScanTrianglePart(const TMeshVertex& apex, const TMeshVertex& middle, const TMeshVertex& far,
                      int32_t rowBegin, int32_t rowEnd, TMeshPixel& pixel,
                      const TMeshPixelCallback& callback) {
  const float height = middle.Y - apex.Y;
  const float scale = height / (far.Y - apex.Y);
  const TMeshVertex shortDiff{middle.X - apex.X, 0.0f, middle.U - apex.U, middle.V - apex.V};
  const TMeshVertex longDiff{(far.X - apex.X) * scale, 0.0f, (far.U - apex.U) * scale,
                             (far.V - apex.V) * scale};
  const bool shortIsLeft = shortDiff.X < longDiff.X;
  const TMeshVertex& leftDiff = shortIsLeft ? shortDiff : longDiff;
  const TMeshVertex& rightDiff = shortIsLeft ? longDiff : shortDiff;
  for (int32_t y = rowBegin; y < rowEnd; ++y) {
    const float f = (float(y) + 0.5f - apex.Y) / height;
    const float leftX = apex.X + f * leftDiff.X;
    const float rightX = apex.X + f * rightDiff.X;
    const float width = rightX - leftX;
    if (!(std::fabs(width) >= 1e-8f)) continue;
    const float leftA = apex.U + f * leftDiff.U;
    const float leftB = apex.V + f * leftDiff.V;
    const float spanA = apex.U + f * rightDiff.U - leftA;
    const float spanB = apex.V + f * rightDiff.V - leftB;
    const int32_t last = FloorSaturated(rightX - 0.4999f);
    for (int32_t x = FloorSaturated(leftX + 0.4999f); x <= last; ++x) {
      const float t = (float(x) + 0.5f - leftX) / width;
      pixel.X = x;
      pixel.Y = y;
      pixel.A = leftA + t * spanA;
      pixel.B = leftB + t * spanB;
      callback(pixel);
    }
  }
}

float SquaredDistanceFromFirst(const std::array<TMeshVertex, 3>& v, float s, float t) {
  const float r = 1.0f - s - t;
  const float dx = r * v[0].X + s * v[1].X + t * v[2].X - v[0].X;
  const float dy = r * v[0].Y + s * v[1].Y + t * v[2].Y - v[0].Y;
  return dx * dx + dy * dy;
}

}  // namespace

constinit const TBilinearWeights BilinearWeights = MakeBilinearWeights();

void DrawTexturedTriangle(const std::array<TMeshVertex, 3>& vertices, const TBitmap32& source,
                          TBitmap32& target, bool bilinear) {
  if (!std::all_of(vertices.begin(), vertices.end(), IsFinite)) return;
  if (bilinear)
    DrawTriangle<SampleBilinear>(vertices, source, target);
  else
    DrawTriangle<SampleNearest>(vertices, source, target);
}

void ScanTriangle(TMeshPixel& pixel, const TMeshPixelCallback& callback) {
  if (pixel.Vertices == nullptr || !callback) return;
  if (!std::all_of(pixel.Vertices, pixel.Vertices + 3, IsFinite)) return;
  const auto [v0, v1, v2] = SortedByY(pixel.Vertices);
  const int32_t y0 = FloorSaturated(v0.Y + 0.5f);
  const int32_t y1 = FloorSaturated(v1.Y + 0.5f);
  const int32_t y2 = FloorSaturated(v2.Y + 0.5f);
  if (y0 < y1) ScanTrianglePart(v0, v1, v2, y0, y1, pixel, callback);
  if (y1 < y2) ScanTrianglePart(v2, v1, v0, y1, y2, pixel, callback);
}

TTriangleQuadratic FitTriangleQuadratic(const std::array<TMeshVertex, 3>& vertices) {
  const float d00 = SquaredDistanceFromFirst(vertices, 0.0f, 0.0f);
  const float dh0 = SquaredDistanceFromFirst(vertices, 0.5f, 0.0f);
  const float d10 = SquaredDistanceFromFirst(vertices, 1.0f, 0.0f);
  const float d0h = SquaredDistanceFromFirst(vertices, 0.0f, 0.5f);
  const float d01 = SquaredDistanceFromFirst(vertices, 0.0f, 1.0f);
  const float dhh = SquaredDistanceFromFirst(vertices, 0.5f, 0.5f);
  return {d00,
          -3.0f * d00 + 4.0f * dh0 - d10,
          -3.0f * d00 + 4.0f * d0h - d01,
          2.0f * d00 - 4.0f * dh0 + 2.0f * d10,
          4.0f * (d00 - dh0 - d0h + dhh),
          2.0f * d00 - 4.0f * d0h + 2.0f * d01};
}

float EvalTriangleQuadratic(const TTriangleQuadratic& q, float s, float t) {
  return q.C0 + q.C1 * s + q.C2 * t + q.C3 * s * s + q.C4 * s * t + q.C5 * t * t;
}

}  // namespace zn
