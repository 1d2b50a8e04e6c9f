/*
 * Draws a cubic B-spline as one Bezier per span. SpanToBezier evaluates the span at four
 * parameters, blending four neighbouring control points with the weights from Basis, and puts a
 * cubic through the results. UsableSplineKnots replaces a knot list that is too short for this.
 */
#include "import/dxf/dxf_nurb.h"

#include <algorithm>
#include <utility>

#include "foundation/general_utils.h"

namespace zn {
namespace {

// Num / Den, with an almost vanishing denominator standing in for its
// reciprocal so that the term goes to zero instead of blowing up.
float Term(float num, float den) { return num * (AlmostZero(den) ? den : 1 / den); }

}  // namespace

TNurb::TNurb(std::vector<float> knots, std::vector<TPoint2D> controlPoints)
    : knots_(std::move(knots)), points_(std::move(controlPoints)) {}

int32_t TNurb::SpanCount() const { return std::max<int32_t>(0, static_cast<int32_t>(points_.size()) - 3); }

float TNurb::KnotAt(int32_t i) const {
  if (knots_.empty()) return 0;
  return knots_[static_cast<size_t>(std::clamp<int32_t>(i, 0, static_cast<int32_t>(knots_.size()) - 1))];
}

void TNurb::Basis(int32_t s, float t, float& n0, float& n1, float& n2, float& n3) const {
  const float b = KnotAt(s - 2), c = KnotAt(s - 1), d = KnotAt(s), e = KnotAt(s + 1), f = KnotAt(s + 2),
              g = KnotAt(s + 3);
  n0 = Term((e - t) * (e - t) * (e - t), (e - b) * (e - c) * (e - d));
  n1 = Term((e - t) * (e - t) * (t - b), (e - b) * (e - c) * (e - d)) +
       Term((e - t) * (t - c) * (f - t), (e - d) * (e - c) * (f - c)) +
       Term((f - t) * (f - t) * (t - d), (e - d) * (f - c) * (f - d));
  n3 = Term((t - d) * (t - d) * (t - d), (e - d) * (f - d) * (g - d));
  // The weights must sum to one, so n2 takes the remainder, including whatever a vanished term
  // leaves over.
  n2 = 1 - n0 - n1 - n3;
}

TCubicBezier TNurb::SpanToBezier(int32_t i) const {
  const float t0 = KnotAt(i + 3), t3 = KnotAt(i + 4);
  TPoint2D q[4];
  for (int k = 0; k < 4; ++k) {
    // A span from 3 to 6 is sampled at 3, 4, 5 and 6; the last sample takes t3 itself, free of
    // rounding.
    const float t = k == 3 ? t3 : t0 + k * (t3 - t0) / 3;
    float n[4];
    Basis(i + 3, t, n[0], n[1], n[2], n[3]);
    for (int j = 0; j < 4; ++j) {
      q[k].X += n[j] * points_[static_cast<size_t>(i + j)].X;
      q[k].Y += n[j] * points_[static_cast<size_t>(i + j)].Y;
    }
  }
  TCubicBezier bezier;
  BezierThroughPoints(bezier, q[0].X, q[0].Y, q[1].X, q[1].Y, q[2].X, q[2].Y, q[3].X, q[3].Y);
  return bezier;
}

std::vector<float> UsableSplineKnots(const std::vector<float>& knots, size_t controlCount) {
  // The last span, N - 4, ends at knot N, hence N + 1 knots; KnotAt repeats the last one beyond
  // that.
  if (knots.size() >= controlCount + 1 || controlCount < 4) return knots;
  std::vector<float> clamped;
  // Six control points give 0 0 0 0 1 2 3 3 3 3.
  for (int k = 0; k < 4; ++k) clamped.push_back(0);
  for (size_t k = 1; k + 4 <= controlCount; ++k) clamped.push_back(static_cast<float>(k));
  for (int k = 0; k < 4; ++k) clamped.push_back(static_cast<float>(controlCount - 3));
  return clamped;
}

}  // namespace zn
