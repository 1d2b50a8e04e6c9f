/*
 * Fills a map with the distance to an outline and the direction of tilt, one contour segment at a
 * time. A segment becomes a band between the miter rays at its ends, with a round wedge added at a
 * sharp outer corner in the fan mode. Bands and wedges are scanned as triangles whose interpolated
 * values give the distance and angle. The pixels end in WriteNearer, which settles overlaps, so
 * the order of segments matters only for ties.
 */
#include "effects/raster/dist_map32.h"

#include <cmath>
#include <numbers>

#include "foundation/bitmap/triangle_mesh.h"
#include "foundation/general_utils.h"
#include "geometry/vector2d.h"

namespace zn {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
constexpr float kMinCos = 1e-6f;
constexpr float kMinSegmentSqr = 1e-6f;
constexpr float kStraightBand = 0.1f;

TPoint2D Along(const TPoint2D& p, float angle, float length) {
  return {p.X + length * std::cos(angle), p.Y + length * std::sin(angle)};
}

// A distance of +MaxDist gives 65535 and -MaxDist gives 1, which leaves 0 free for pixels never
// reached.
int32_t Code(float scaledDist) { return static_cast<int32_t>(std::lround(scaledDist + kDistOnOutline)); }

template <class F>
struct TScanSink {
  F* Pixel;
  void Call(TMeshPixel& p) { (*Pixel)(p.X, p.Y, p.A, p.B); }
};

// Scans the triangle, handing Pixel every pixel with its (U, V); nothing
// when its box misses the map.
template <class F>
void ScanUV(const std::array<TMeshVertex, 3>& v, int32_t width, int32_t height, F pixel) {
  const float minX = std::min({v[0].X, v[1].X, v[2].X}), maxX = std::max({v[0].X, v[1].X, v[2].X});
  const float minY = std::min({v[0].Y, v[1].Y, v[2].Y}), maxY = std::max({v[0].Y, v[1].Y, v[2].Y});
  if (!(minX < width && maxX > 0 && minY < height && maxY > 0)) return;
  // The scan is not told the map's size, so a triangle partly outside may yield pixels out there;
  // WriteNearer drops them.
  TMeshPixel scan;
  scan.Vertices = v.data();
  TScanSink<F> sink{&pixel};
  ScanTriangle(scan, TMeshPixelCallback::Bind<&TScanSink<F>::Call>(&sink));
}

}  // namespace

uint32_t AngleWord(float angle) {
  // The mask wraps negative angles: minus a quarter turn rounds to -16384 and becomes 49152.
  return static_cast<uint32_t>(static_cast<int64_t>(std::llround(angle * 65535 / kTwoPi))) & 0xFFFFu;
}

bool TDistMap32::WriteNearer(int32_t code, uint32_t angleWord, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  // Codes beyond the 16 bits count as never reached.
  const uint32_t c = code > 65535 || code < 0 ? 0 : static_cast<uint32_t>(code);
  // Code 0 lies 32768 from the outline, the farthest possible, so any real code replaces it and it
  // replaces nothing. On a tie the earlier value stays.
  const uint32_t old = words_.Pixel(x, y) & 0xFFFF;
  const auto off = [](uint32_t v) { return std::abs(static_cast<int32_t>(v) - int32_t(kDistOnOutline)); };
  if (!(off(c) < off(old))) return false;
  words_.SetPixel(x, y, c | angleWord << 16);
  return true;
}

void TDistMap32::DrawSegment(uint8_t mode, const TPoint2D& a, float dirA, float turnA, const TPoint2D& b,
                             float dirB, float turnB, float angleLimit, float dist) {
  if (dist == 0) return;
  // A fan is wanted only where the turn and the distance have opposite signs and the corner is
  // sharper than the limit.
  const bool flagA = turnA * dist < 0 && std::fabs(turnA) > angleLimit;
  const bool flagB = turnB * dist < 0 && std::fabs(turnB) > angleLimit;
  const bool smooth = std::fabs(turnA) < angleLimit && std::fabs(turnB) < angleLimit;
  const float normal = std::atan2(b.Y - a.Y, b.X - a.X) + kHalfPi;
  const float ca = std::cos(dirA - normal), cb = std::cos(dirB - normal);
  if (std::fabs(ca) < kMinCos || std::fabs(cb) < kMinCos) return;
  constexpr uint8_t kFanMode = 3;
  if (flagA && mode == kFanMode) {
    FillCornerWedge(a, Along(a, normal, dist), Along(a, dirA, dist / ca), normal, dirA, dist);
    // The wedge covers the part from the normal to the miter, so the band now ends square at this
    // corner.
    dirA = normal;
  }
  if (flagB && mode == kFanMode) {
    FillCornerWedge(b, Along(b, normal, dist), Along(b, dirB, dist / cb), normal, dirB, dist);
    dirB = normal;
  }
  FillBand(smooth, a, b, dirA, dirB, dist);
}

void TDistMap32::FillBand(bool smooth, const TPoint2D& a, const TPoint2D& b, float dirA, float dirB, float dist) {
  // The directions are blended as plain numbers further down, so they must lie on the same turn:
  // 179 and -179 degrees would otherwise average to 0.
  MakeAngleNear(dirA, dirB);
  const TPoint2D e{b.X - a.X, b.Y - a.Y};
  const float lengthSqr = e.X * e.X + e.Y * e.Y;
  if (lengthSqr < kMinSegmentSqr) return;
  const float theta = std::atan2(e.Y, e.X);
  const TPoint2D ma = Along(a, dirA, SafeDivide(dist, std::sin(dirA - theta)));
  const TPoint2D mb = Along(b, dirB, SafeDivide(dist, std::sin(dirB - theta)));
  float p0 = dist * Scale();
  const uint32_t word = AngleWord(theta + kHalfPi);
  const float phi = std::atan2(mb.Y - ma.Y, mb.X - ma.X);
  const auto plain = [&](int32_t x, int32_t y, float u, float /*v*/) { WriteNearer(Code(p0 * u), word, x, y); };
  // When the rays cross before Dist, the far edge runs backwards. For a segment 10 long with both
  // miters leaning in at 45 degrees and Dist 8, the far corners land at 8 and 2, and the rays meet
  // at height 5. P0 is then set to that height, which plain sees because it captures by reference.
  if (std::fabs(AngleDiff(theta, phi)) > kStraightBand) {
    // The miter rays cross: one triangle up to their meeting point.
    float ix = 0, iy = 0;
    if (!LineIntersectXY(ix, iy, a.X, a.Y, ma.X, ma.Y, b.X, b.Y, mb.X, mb.Y)) return;
    p0 = std::sin(dirA - theta) * std::hypot(ix - a.X, iy - a.Y) * Scale();
    if (dist < 0) p0 = -p0;
    ScanUV({TMeshVertex{a.X, a.Y, 0, 0}, {ix, iy, 1, 0}, {b.X, b.Y, 0, 1}}, Width(), Height(), plain);
    return;
  }
  // Unsmoothed, u is the share of Dist and is 1 at both far corners. The smooth scan needs true
  // barycentric weights to recover the pixel's position, hence 0 at the third corner.
  const std::array<TMeshVertex, 3> first{TMeshVertex{a.X, a.Y, 0, 0}, {ma.X, ma.Y, 1, 0}, {mb.X, mb.Y, smooth ? 0.0f : 1.0f, 1}};
  const std::array<TMeshVertex, 3> second{TMeshVertex{b.X, b.Y, 0, 0}, {mb.X, mb.Y, 1, 0}, {a.X, a.Y, 0, 1}};
  if (!smooth) {
    ScanUV(first, Width(), Height(), plain);
    ScanUV(second, Width(), Height(), plain);
    return;
  }
  // The direction turns from A's miter to B's across the band, so curves
  // shade as smooth surfaces.
  const float cotA = SafeDivide(1, std::tan(dirA - theta)), cotB = SafeDivide(1, std::tan(dirB - theta));
  const float length = std::sqrt(lengthSqr);
  for (const auto* tri : {&first, &second}) {
    const std::array<TMeshVertex, 3>& v = *tri;
    ScanUV(v, Width(), Height(), [&](int32_t x, int32_t y, float u, float w) {
      const float px = (1 - u - w) * v[0].X + u * v[1].X + w * v[2].X;
      const float py = (1 - u - w) * v[0].Y + u * v[1].Y + w * v[2].Y;
      const TPoint2D g{px - a.X, py - a.Y};
      const float along = (g.X * e.X + g.Y * e.Y) / lengthSqr;
      const float perp = (g.Y * e.X - g.X * e.Y) / lengthSqr;
      const int32_t code = Code(length * perp * Scale());
      const float l = perp * cotA;
      // L and den are the left miter's position and the gap between the miters at this height, in
      // segment lengths. With cotA 0, cotB 1, along 0.6 and perp 0.2, den is 1.2 and m is 0.5,
      // halfway between the two directions.
      const float den = perp * cotB + 1 - l;
      const float m = den < 1e-5f ? 1.0f : (along - l) / den;
      WriteNearer(code, AngleWord(m * dirB + (1 - m) * dirA), x, y);
    });
  }
}

void TDistMap32::FillCornerWedge(const TPoint2D& a, const TPoint2D& o, const TPoint2D& m, float normal, float dir,
                                 float dist) {
  const std::array<TMeshVertex, 3> v{TMeshVertex{a.X, a.Y, 0, 0}, {o.X, o.Y, 1, 0}, {m.X, m.Y, 0, 1}};
  const TTriangleQuadratic q = FitTriangleQuadratic(v);
  const float d = AngleDiff(dir, normal);
  const float sign = dist < 0 ? -1.0f : 1.0f;
  ScanUV(v, Width(), Height(), [&](int32_t x, int32_t y, float u, float w) {
    float sq = EvalTriangleQuadratic(q, u, w);
    // Cutting at Dist rounds the corner: with the miter 45 degrees off the normal and Dist 10, the
    // tip at 14.1 is left out.
    if (sq >= dist * dist) return;
    sq = std::max(sq, 0.0f);
    const float g = u + w < 1e-8f ? 0.0f : w / (u + w);
    // G is the share of the way from O to M, which is not a share of the angle: for d = 45
    // degrees, g = 0.5 gives about 26.6 degrees from the normal.
    const float angle = std::atan2(g * std::sin(d), std::cos(d)) + normal;
    WriteNearer(Code(sign * std::sqrt(sq) * Scale()), AngleWord(angle), x, y);
  });
}

}  // namespace zn
