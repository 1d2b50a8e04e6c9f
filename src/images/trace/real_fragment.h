#pragma once
// TRealFragment: a traced boundary as real-valued points (pixel units) with
// an optional cubic smoothing spline through them, and the numerical tools
// that the contour smoother combines: recursive Gaussian smoothing of points
// and values, the smoothing spline and its re-fit, arc lengths, curvature
// and bend, spline pieces as cubic Beziers, and the fit of a sharp corner
// between two curve windows.
#include <cstdint>
#include <vector>

#include "geometry/spline/bezier_utils.h"
#include "geometry/spline/curve_smoother.h"
#include "geometry/vector2d.h"

namespace zn {

using TValueArray = std::vector<float>;

// A run of point indices of one class (-1, 0 or +1).
struct TFragRange {
  int32_t First = 0;
  int32_t Last = 0;
  int32_t Kind = 0;
};

class TRealFragment {
 public:
  TRealFragment(uint16_t colors, bool closed, std::vector<TPoint2D> points)
      : Closed(closed), Points(std::move(points)), Colors(colors) {}

  // Appends Other's points except its first; the spline is dropped.
  void AppendPoints(const TRealFragment& other);
  int32_t GetPointCount() const { return static_cast<int32_t>(Points.size()); }
  // The spline's knot when there is a spline, else the raw point.
  TPoint2D GetSmoothedPoint(int32_t index) const;
  // Every point but the first and the last moves onto the spline.
  void ApplySmoothedPoints();
  // Spline piece Index (below the last knot index) as a cubic.
  TCubicBezier GetSegment(int32_t index) const;
  // The inverse: knot Index moves to B's start and its piece becomes B,
  // rescaled to the knot's parameter step.
  void SetSegment(int32_t index, const TCubicBezier& b);
  TPoint2D GetTangent(int32_t index) const;
  float GetCurvature(int32_t index) const;
  TValueArray GetCurvatures() const;
  TValueArray GetArcLengths() const;
  // Per point: how much longer the arc is than its chord over Near and Far
  // points each way (0 straight, up to 1 at twice the chord).
  TValueArray GetBend(int32_t nearSpan, int32_t farSpan, float farCap) const;
  // Spline through the points: smoothing with Sigma, interpolating for 0.
  // Scratch holds the working arrays between calls.
  void SmoothSpline(float sigma, TSmoothingSplineScratch& scratch);
  // Re-fit of the spline on uniform knots through the original points.
  void ResmoothSpline(TSmoothingSplineScratch& scratch);
  // Two Beziers that replace the rounded window L..R with a sharp corner
  // where the curves continued from L and R meet; empty when they do not.
  TBzrArray FitCorner(int32_t s0, int32_t l, int32_t c, int32_t r, int32_t s1) const;

  bool Closed;
  std::vector<TPoint2D> Points;
  TSplinePtArray Spline;
  uint16_t Colors;
};

// In place: Values[i] = sum over j <= i of Clamp(Max(Values[j], 0)^Exponent, Low, High) + Add.
void AccumulateBudget(TValueArray& values, float low, float high, float add, float exponent);
// Young - van Vliet recursive Gaussian, forward then backward.
std::vector<TPoint2D> BlurPoints(const std::vector<TPoint2D>& points, float sigma);
void BlurValues(TValueArray& values, float sigma);
// In place: each value minus the one before it; the first becomes 0.
void DifferenceValues(TValueArray& values);
// Knot parameters at the square roots of the chord lengths.
void SetSplineParams(TSplinePtArray& spline);

}  // namespace zn
