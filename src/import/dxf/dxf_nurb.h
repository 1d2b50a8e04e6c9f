#pragma once
// TNurb evaluates a DXF spline as a non-rational cubic B-spline, whatever
// degree the file gives (weights and fit points are not read), one span at a
// time, each span becoming one cubic Bezier through four points of it.
#include <cstdint>
#include <vector>

#include "geometry/spline/bezier_utils.h"

namespace zn {

class TNurb {
 public:
  TNurb(std::vector<float> knots, std::vector<TPoint2D> controlPoints);

  // Spans 0 .. N - 4 for N control points; none below 4.
  int32_t SpanCount() const;
  // The knot at I clamped to the knot list (0 for an empty list).
  float KnotAt(int32_t i) const;
  // The four basis values of the span ending at knot Span + 1 at T; a
  // denominator that is almost zero makes its term vanish.
  void Basis(int32_t span, float t, float& n0, float& n1, float& n2, float& n3) const;
  // The cubic through the span's points at a third of its knot range each.
  TCubicBezier SpanToBezier(int32_t span) const;

  const std::vector<float>& Knots() const { return knots_; }

 private:
  std::vector<float> knots_;
  std::vector<TPoint2D> points_;
};

// Knots for N control points that every span can read: the file's knots
// when there are at least N + 1 of them, else clamped uniform knots (four
// zeros, 1 .. N - 4, four times N - 3), so that a spline with a short or
// missing knot list still draws through its control polygon.
std::vector<float> UsableSplineKnots(const std::vector<float>& knots, size_t controlCount);

}  // namespace zn
