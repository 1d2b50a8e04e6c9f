// Fitting the stretches of a plotter contour with conic pieces. Plotter
// files carry curves as chains of short straight moves on an integer grid;
// a stretch between two corners is first smoothed (a smoothing spline whose
// points may move, then the points pulled onto it), then interpolated, and
// each spline piece is turned into conics that are finally merged into as
// few as the tolerance allows.
#include <cmath>

#include "geometry/conic/qr_reducer.h"
#include "geometry/spline/curve_smoother.h"
#include "import/hpgl/plt_contours.h"

namespace zn {
namespace {

constexpr float kBezierTolerance = 1e-6f;
constexpr float kBezierFitTolerance = 0.001f;

// A smoothing spline through Points: every point but the ends may move by
// about Sigma (0 interpolates); the knots follow the square root of the
// chord lengths, and each interior knot is the mean of the two pieces that
// meet there.
TSplinePtArray SmoothSpline(const std::vector<TPoint2D>& points, float sigma) {
  const size_t n = points.size();
  TSplinePtArray spline(n);
  for (size_t i = 0; i < n; ++i) {
    spline[i].X = points[i].X;
    spline[i].Y = points[i].Y;
    spline[i].Sigma = i == 0 || i == n - 1 ? 0.0 : static_cast<double>(sigma) * sigma;
    if (i > 0) spline[i].T = spline[i - 1].T + std::sqrt(std::hypot(spline[i].X - spline[i - 1].X, spline[i].Y - spline[i - 1].Y));
  }
  TDataSmoother::SmoothingSpline(spline, sigma != 0 ? 0.5f : 1.0f);
  for (size_t k = 1; k + 1 < n; ++k) {
    const TSplinePt& prev = spline[k - 1];
    const double h = spline[k].T - prev.T;
    const double endX = prev.XValue + h * (prev.XSlope + h * (prev.XQuad + h * prev.XCubic));
    const double endY = prev.YValue + h * (prev.YSlope + h * (prev.YQuad + h * prev.YCubic));
    spline[k].X = (endX + spline[k].XValue) / 2;
    spline[k].Y = (endY + spline[k].YValue) / 2;
  }
  return spline;
}

// The spline piece from knot I to the next as a cubic Bezier.
TCubicBezier SplineSegment(const TSplinePtArray& spline, size_t i) {
  const TSplinePt& s = spline[i];
  const double h = spline[i + 1].T - s.T;
  TCubicBezier b;
  b.AX = static_cast<float>(s.XCubic * h * h * h);
  b.BX = static_cast<float>(s.XQuad * h * h);
  b.CX = static_cast<float>(s.XSlope * h);
  b.DX = static_cast<float>(s.XValue);
  b.AY = static_cast<float>(s.YCubic * h * h * h);
  b.BY = static_cast<float>(s.YQuad * h * h);
  b.CY = static_cast<float>(s.YSlope * h);
  b.DY = static_cast<float>(s.YValue);
  BezierCalcPoints(b);
  return b;
}

void AppendRun(const std::vector<TPoint2D>& run, float tolerance, float smoothing, TQRSplineList& pieces) {
  if (run.size() == 2) {
    pieces.emplace_back(run[0], VecLerp(run[0], run[1], 0.5f), run[1], 0.0f);
    return;
  }
  const TSplinePtArray smoothed = SmoothSpline(run, smoothing);
  std::vector<TPoint2D> points = run;
  for (size_t i = 1; i + 1 < points.size(); ++i)
    points[i] = {static_cast<float>(smoothed[i].X), static_cast<float>(smoothed[i].Y)};
  const TSplinePtArray spline = SmoothSpline(points, 0);
  TQRReducer reducer;
  TQRSplineList conics;
  for (size_t i = 0; i + 1 < spline.size(); ++i)
    reducer.AddCubicBezier(SplineSegment(spline, i), conics, kBezierTolerance, kBezierFitTolerance);
  const TQRSplineList reduced = reducer.ReduceMonotone(reducer.Reduce(conics, tolerance / 3), tolerance);
  pieces.insert(pieces.end(), reduced.begin(), reduced.end());
}

}  // namespace

TQRSplineList TPltContour::MakePieces(float tolerance, float smoothing) const {
  TQRSplineList pieces;
  std::vector<TPoint2D> run;
  for (const TPltPt& p : points_) {
    run.push_back(p.Pt());
    if ((p.Flags & kPltCorner) && run.size() > 1) {
      AppendRun(run, tolerance, smoothing, pieces);
      run.assign(1, p.Pt());
    }
  }
  return pieces;
}

}  // namespace zn
