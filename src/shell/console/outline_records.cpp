/*
 * Flattens curves into a string of fixed-size binary records. OutlineRecords walks each contour's
 * segments with the curve's matrix; straight segments go directly to AppendPoint, conics through
 * the recursive AppendConic. A segment writes no start point of its own, so the records must stay
 * in walking order.
 */
#include "shell/console/outline_records.h"

#include <cmath>
#include <cstdint>

#include "geometry/curve/geo_contour.h"

namespace zn {
namespace {

enum : int16_t { kContourHeader = 0, kOnCurve = 2, kControl = 3 };
constexpr float kCoordinateScale = 1000;
// Squared distance between the conic's and the quadratic's midpoints below
// which the quadratic stands for the conic.
constexpr float kQuadraticFitSqr = 0.0225f;
// Halvings of one conic at most; deeper pieces are taken as quadratics.
constexpr int kMaxHalvings = 16;

// Shifting makes the byte order independent of the machine; a negative number arrives in two's
// complement, so -1 becomes four FF bytes.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void AppendRecord(std::string& out, int16_t code, int32_t x, int32_t y) {
  AppendLittleEndian(out, static_cast<uint16_t>(code), 2);
  AppendLittleEndian(out, static_cast<uint32_t>(x), 4);
  AppendLittleEndian(out, static_cast<uint32_t>(y), 4);
}

void AppendPoint(std::string& out, int16_t code, const TPoint2D& p) {
  AppendRecord(out, code, static_cast<int32_t>(std::lround(p.X * kCoordinateScale)),
               static_cast<int32_t>(std::lround(p.Y * kCoordinateScale)));
}

// (A * Wa + B * Wb + C * Wc) / Sum.
TPoint2D Blend(const TPoint2D& a, float wa, const TPoint2D& b, float wb, const TPoint2D& c, float wc, float sum) {
  return {(a.X * wa + b.X * wb + c.X * wc) / sum, (a.Y * wa + b.Y * wb + c.Y * wc) / sum};
}

// Writes p1 and p2 but not p0, which is already out as the previous end point. For p0 (100,0), p1
// (100,100), p2 (0,100) and w 0.7071 the midpoints are about (70.7,70.7) and (75,75), too far
// apart, so it is halved; the halves have weight 0.924. At w = 1 the midpoints coincide.
void AppendConic(std::string& out, const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, int depth) {
  const TPoint2D conicMid = Blend(p0, 1, p1, 2 * w, p2, 1, 2 + 2 * w);
  const TPoint2D quadMid = Blend(p0, 1, p1, 2, p2, 1, 4);
  const float dx = conicMid.X - quadMid.X, dy = conicMid.Y - quadMid.Y;
  if (depth >= kMaxHalvings || dx * dx + dy * dy <= kQuadraticFitSqr) {
    AppendPoint(out, kControl, p1);
    AppendPoint(out, kOnCurve, p2);
    return;
  }
  // The halves of a conic are conics of weight sqrt((1 + w) / 2).
  const float halfW = std::sqrt((1 + w) / 2);
  AppendConic(out, p0, Blend(p0, 1, p1, w, p2, 0, 1 + w), conicMid, halfW, depth + 1);
  AppendConic(out, conicMid, Blend(p0, 0, p1, w, p2, 1, 1 + w), p2, halfW, depth + 1);
}

}  // namespace

std::string OutlineRecords(const std::vector<const TGeoCurve*>& curves) {
  std::string out;
  for (const TGeoCurve* curve : curves)
    for (int32_t i = 0; i < curve->GetContourCount(); ++i) {
      const TGeoContour& contour = *curve->GetContour(i);
      AppendRecord(out, kContourHeader, 0, contour.IsClosed() ? 1 : 0);
      // Reset per contour: the first segment also supplies the start point, so a contour without
      // segments leaves only its header.
      bool first = true;
      contour.ForEachSegment(&curve->GetMatrix(), true, [&](const TContourSegment& seg) {
        if (first) AppendPoint(out, kOnCurve, seg.P0);
        first = false;
        if (seg.IsConic)
          AppendConic(out, seg.P0, seg.P1, seg.P2, seg.W, 0);
        else
          AppendPoint(out, kOnCurve, seg.P2);
      });
    }
  return out;
}

}  // namespace zn
