#pragma once
// TDataSmoother fits smooth curves to points: the cubic smoothing spline
// over a point sequence, an iterative smoothing fit that turns sketched
// points into cubic Bezier pieces, conversion of such pieces into conics, a
// least-squares cubic for a run of points, and the smooth joining curve that
// leaves one point along a given direction and curvature and arrives at
// another the same way. The sketch and join tools, the contour closer and
// the tracer use it. It keeps no state.
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/spline/bezier_utils.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/vector2d.h"

namespace zn {

// One point of a smoothing spline with the coefficients of the piece from
// its knot to the next: x(t) = XValue + XSlope s + XQuad s^2 + XCubic s^3
// with s = t - T, y likewise.
struct TSplinePt {
  double T = 0;  // knot; non-decreasing along the array
  // Weight in the smoothing criterion: 0 pins the point, large values let it move.
  double Sigma = 0;
  double X = 0, Y = 0;
  double XCubic = 0, XQuad = 0, XSlope = 0, XValue = 0;
  double YCubic = 0, YQuad = 0, YSlope = 0, YValue = 0;
};

using TSplinePtArray = std::vector<TSplinePt>;

// Working arrays of SmoothingSpline, kept by a caller that smooths many
// long point lists so that their memory is reused.
struct TSmoothingSplineScratch {
  std::vector<double> H, R, F, U, V, W, QX, QY, CX, CY, AX, AY;
};

class TDataSmoother {
 public:
  // Reinsch's cubic smoothing spline through (T, X) and (T, Y) with weights
  // Sigma and smoothing factor Mu (at least 0.01; 1 interpolates). Fills the
  // coefficients of the pieces 0 .. n-2 of the n points; knot steps below
  // 0.001 count as 0.001. Nothing for fewer than two points.
  static void SmoothingSpline(TSplinePtArray& pts, float mu);
  static void SmoothingSpline(TSplinePtArray& pts, float mu, TSmoothingSplineScratch& scratch);
  // Solves the symmetric pentadiagonal system with diagonal U, first
  // off-diagonal V and second off-diagonal W (rows 0 .. N-1) for two
  // right-hand sides at once, in place, by an LDL-transposed factorisation.
  // Pivots of magnitude 1e-12 or less are replaced by 1e-12 with their sign.
  static void SolvePentadiagonal(int32_t n, std::vector<double> u, std::vector<double> v, std::vector<double> w,
                                 std::span<double> qx, std::span<double> qy);
  // The same, using up U, V and W (each at least N long).
  static void SolvePentadiagonalInPlace(int32_t n, std::span<double> u, std::span<double> v, std::span<double> w,
                                        std::span<double> qx, std::span<double> qy);
  // The position of the spline of the last SmoothingSpline at knot I
  // (0 < I < n-1): the mean of the pieces meeting there.
  static TPoint2D SmoothedPosition(const TSplinePtArray& pts, int32_t i);

  // Smooths sketched points into cubics: 2, 3 and 4 points give one cubic,
  // more points up to 51 smoothing passes that pull the worst points closer
  // until every point lies within Tol, then one cubic per gap. Pinned points
  // at each end stay where they are. Returns the number of smoothing passes.
  static int32_t SmoothFit(std::span<const TPoint2D> pts, int32_t pinned, float tol, TBzrArray& bzr);
  // One cubic per gap of the natural spline through three or more points
  // (knots at the cumulative chord lengths); empty otherwise.
  static void InterpolateToBeziers(const TSplinePtArray& pts, TBzrArray& bzr);
  // The cubics as conics, reduced with tolerance 2.
  static TQRSplineList BezierArrayToConics(const TBzrArray& bzr);
  // Resamples the pieces every Step (> 0) along their length and smooths
  // the samples with two pinned points at each end; empty for an empty list.
  static TQRSplineList SmoothSplines(const TQRSplineList& list, float step, float tol);
  // Least-squares cubic through Pts[First..Last] at the parameters
  // Params[i] - Params[First]: B holds its power coefficients only, its
  // control points are zero. False, with B cleared, when fewer than four
  // distinct parameters leave the cubic undetermined.
  static bool FitCubicLSQ(std::span<const TPoint2D> pts, std::span<const float> params, int32_t first,
                          int32_t last, TCubicBezier& b);
  // Arcs around the two points in a frame where StartPt is the origin and
  // EndPt lies at (ChordLen, 0): each a quarter circle with the point as
  // its midpoint, or a long straight cubic when the curvature is nearly 0.
  // Scale and Angle give the frame (the chord's direction, world lengths
  // times Scale). False when the two points coincide.
  static bool MakeEndArcs(const TPoint2D& startPt, const TPoint2D& startDir, const TPoint2D& endPt,
                          const TPoint2D& endDir, float startCurvature, float endCurvature, float chordLen,
                          TCubicBezier& startArc, TCubicBezier& endArc, float& scale, float& angle);
  // Conics from StartPt to EndPt that leave along StartDir and arrive along
  // EndDir, bending into the given curvatures; empty when the points
  // coincide.
  static TQRSplineList MakeSmoothJoin(const TPoint2D& startPt, const TPoint2D& endPt, const TPoint2D& startDir,
                                      const TPoint2D& endDir, float startCurvature, float endCurvature);
};

}  // namespace zn
