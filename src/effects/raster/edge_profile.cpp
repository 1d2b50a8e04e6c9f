/*
 * Samples a two-piece curve into lookup tables of normals and heights, and reads the normals back
 * by distance from a centre. Changing points only marks the tables as outdated; BuildTables has to
 * run before they show the change, which SetPreset does itself. The band limits are kept apart
 * from the tables, so a new width or offset needs no rebuild.
 */
#include "effects/raster/edge_profile.h"

#include <algorithm>
#include <cmath>

#include "geometry/solvers/root_solver.h"
#include "geometry/vector2d.h"

namespace zn {
namespace {

TPoint2D Lerp(const TPoint2D& a, const TPoint2D& b, float t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

// The table index of a fraction 0 ... 1 of the band, rounded to nearest.
int32_t TableIndex(float u) {
  return static_cast<int32_t>(std::clamp(std::nearbyint(u * TEdgeProfile::kSteps), 0.0f, float(TEdgeProfile::kSteps)));
}

}  // namespace

TEdgeProfile::TEdgeProfile()
    : normalX_(kSteps + 1), normalZ_(kSteps + 1), height_(kSteps + 1) {
  SetPreset(kProfileRound);
}

TEdgeProfilePoints TEdgeProfile::PresetPoints(uint8_t code) {
  const TPoint2D p0{0, 0}, p4{1, 1};
  switch (code) {
    // P2 is the midpoint of P1 and P3 (0.552285 / 2 = 0.2761425), so the two pieces join without a
    // kink.
    case kProfileRound: return {p0, {0, 0.447715f}, {0.2761425f, 0.7238575f}, {0.552285f, 1}, p4};
    case kProfileSigmoid: return {p0, {0.25f, 0}, {0.5f, 0.5f}, {0.75f, 1}, p4};
    default: return {p0, Lerp(p0, p4, 0.25f), Lerp(p0, p4, 0.5f), Lerp(p0, p4, 0.75f), p4};
  }
}

void TEdgeProfile::SetPreset(uint8_t code) {
  points_ = PresetPoints(code);
  preset_ = code;
  BuildTables();
}

void TEdgeProfile::SetPoint(int32_t index, const TPoint2D& p) {
  points_.at(index) = p;
  tablesValid_ = false;
}

void TEdgeProfile::SetPoints(const TEdgeProfilePoints& points) {
  points_ = points;
  tablesValid_ = false;
}

void TEdgeProfile::BuildTables() {
  TEdgeProfilePoints p = points_;
  // Only the copy is scaled; points_ keeps its heights, so repeated builds do not compound the
  // factor.
  for (TPoint2D& point : p) point.Y *= HeightScale;
  // One piece a, b, c writes the positions its x range covers; the curve
  // parameter is found from x, keeping the last one where no root shows.
  const auto piece = [this](const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, float f, double& t, int32_t i) {
    if (f >= c.X) {
      t = 1;
    } else if (f <= a.X) {
      t = 0;
    } else {
      TPolyCoeffs coeffs{};
      // x(t) - f as a polynomial, constant term first. In the round preset's first piece it is
      // 0.2761425 t^2 - f.
      coeffs[0] = a.X - f;
      coeffs[1] = 2.0 * (b.X - a.X);
      coeffs[2] = double(a.X) - 2.0 * b.X + c.X;
      double t1 = -1, t2 = -1;
      if (QuadRootsInRange(coeffs, t1, t2, 0)) t = t1;
    }
    const auto ft = static_cast<float>(t);
    height_[i] = QuadBezierPoint(a, b, c, ft).Y;
    const TPoint2D tangent = QuadBezierTangent(a, b, c, ft);
    // The normal is the tangent turned by a right angle: a slope of 45 degrees gives 0.7071 for
    // both parts, a flat one gives 0 and 1.
    const float theta = std::atan2(tangent.Y, tangent.X);
    normalX_[i] = std::sin(theta);
    normalZ_[i] = std::cos(theta);
  };
  double t = 0;
  for (int32_t i = 0; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / kSteps;
    if (f <= p[2].X && p[0].X < p[2].X) piece(p[0], p[1], p[2], f, t, i);
    // At P2 itself both pieces run and this one's values stay. A piece without x extent is
    // skipped.
    if (f >= p[2].X && p[2].X < p[4].X) piece(p[2], p[3], p[4], f, t, i);
  }
  tablesValid_ = true;
}

void TEdgeProfile::SetWidth(float width) {
  width_ = width;
  inward_ = width < 0;
  invWidth_ = width != 0 ? 1 / std::fabs(width) : 0.0f;
  // With offset 10, width 4 gives the band 10 ... 14 and width -4 gives 6 ... 10.
  innerDist_ = inward_ ? offset_ + width : offset_;
  outerDist_ = inward_ ? offset_ : offset_ + width;
}

void TEdgeProfile::SetOffset(float offset) {
  offset_ = offset;
  SetWidth(width_);
}

TVec3 TEdgeProfile::GetNormal(float dx, float dy) const {
  const float d = std::sqrt(dx * dx + dy * dy);
  const float inv = d != 0 ? 1 / d : 0.0f;
  int32_t k = 0;
  if (!inward_) {
    if (d <= innerDist_) return {0, 0, 1};
    // The table starts at the rim, here the outer edge: for the band 10 ... 14, d = 13 gives 1 / 4
    // and entry 256. Beyond the rim k stays 0, the rim's normal.
    if (d < outerDist_) k = TableIndex((outerDist_ - d) * invWidth_);
    const float s = normalX_[k] * inv;
    return {dx * s, dy * s, normalZ_[k]};
  }
  if (d >= outerDist_) return {0, 0, 1};
  if (d > innerDist_) k = TableIndex((d - innerDist_) * invWidth_);
  // The rim is now the inner edge, so the normal leans towards the centre.
  const float s = -normalX_[k] * inv;
  return {dx * s, dy * s, normalZ_[k]};
}

}  // namespace zn
