#include "geometry/spline/curve_smoother.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"
#include "geometry/conic/qr_reducer.h"

namespace zn {

namespace {

constexpr double kMinKnotStep = 0.001;
constexpr double kMinPivot = 1e-12;
// Weight of the points that the fit may move freely.
constexpr double kFreeSigma = 1000000.0;
constexpr int32_t kMaxSmoothPasses = 51;
// Raised-quadratic and split tolerance, and fitting tolerance, of the
// cubic to conic conversion.
constexpr float kCubicTol = 1e-6f;
constexpr float kCubicFitTol = 0.01f;
constexpr float kConicReduceTol = 2.0f;
// The smooth join works in a frame where the chord is this long.
constexpr float kJoinChordLen = 400.0f;
constexpr double kJoinSigma = 1410065408.0;
constexpr float kJoinReduceTol = 2.08f;
constexpr int32_t kJoinSamples = 100;
constexpr int32_t kJoinArcSamples = 10;
constexpr int32_t kJoinPasses = 5;
// Curvature below which an end arc is drawn straight, and its radius then.
constexpr double kStraightCurvature = 0.001;
constexpr double kStraightRadius = 1000.0;
// Control arm of a quarter circle per unit radius.
constexpr double kQuarterCircleArm = 0.5523;

// Knot step T1 - T0, kept at least kMinKnotStep in magnitude (0 counts as
// positive).
double KnotStep(double t0, double t1) {
  const double h = t1 - t0;
  if (std::fabs(h) >= kMinKnotStep) return h;
  return h < 0 ? -kMinKnotStep : kMinKnotStep;
}

double PointDist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// T := cumulative chord length of the points (X, Y).
void SetChordKnots(TSplinePtArray& pts) {
  if (pts.empty()) return;
  pts[0].T = 0;
  for (size_t i = 1; i < pts.size(); ++i)
    pts[i].T = pts[i - 1].T + PointDist(pts[i - 1].X, pts[i - 1].Y, pts[i].X, pts[i].Y);
}

// One cubic per piece of a computed spline, the parameter running over the
// piece's knot interval as 0..1.
void AppendSplineCubics(const TSplinePtArray& pts, TBzrArray& bzr) {
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    const TSplinePt& s = pts[k];
    const double h = pts[k + 1].T - s.T;
    TCubicBezier b;
    b.AX = static_cast<float>(h * h * h * s.XCubic);
    b.BX = static_cast<float>(h * h * s.XQuad);
    b.CX = static_cast<float>(h * s.XSlope);
    b.DX = static_cast<float>(s.XValue);
    b.AY = static_cast<float>(h * h * h * s.YCubic);
    b.BY = static_cast<float>(h * h * s.YQuad);
    b.CY = static_cast<float>(h * s.YSlope);
    b.DY = static_cast<float>(s.YValue);
    BezierCalcPoints(b);
    bzr.push_back(b);
  }
}

// A piece with the new ends and its control point moved onto the line from
// LineFrom through LineTo; a straight piece gets weight 1 so that it can
// bend towards the new control point.
TQRSpline Reaim(const TQRSpline& piece, const TPoint2D& start, const TPoint2D& end, const TPoint2D& lineFrom,
                const TPoint2D& lineTo) {
  const float t = LineProjectParam(lineFrom, lineTo, piece.CtrlPt);
  const TPoint2D ctrl = VecAdd(lineFrom, VecScale(VecSub(lineTo, lineFrom), t));
  return TQRSpline(start, ctrl, end, piece.IsLine ? 1.0f : piece.Weight);
}

// The end arc around Origin (see MakeEndArcs); Reach is how far the straight
// form extends on each side.
void MakeEndArc(double ox, double oy, double radius, double dirAngle, double reach, TCubicBezier& b) {
  const double dx = std::cos(dirAngle), dy = std::sin(dirAngle);
  auto pt = [](double x, double y) { return TPoint2D{static_cast<float>(x), static_cast<float>(y)}; };
  if (std::fabs(radius) >= kStraightRadius) {
    b.P0 = pt(ox - reach * dx, oy - reach * dy);
    b.P3 = pt(ox + reach * dx, oy + reach * dy);
    b.P1 = pt(ox - reach / 3 * dx, oy - reach / 3 * dy);
    b.P2 = pt(ox + reach / 3 * dx, oy + reach / 3 * dy);
  } else {
    using std::numbers::pi;
    const double cx = ox + radius * std::cos(dirAngle + pi / 2);
    const double cy = oy + radius * std::sin(dirAngle + pi / 2);
    const double x0 = cx + radius * std::cos(dirAngle - 3 * pi / 4);
    const double y0 = cy + radius * std::sin(dirAngle - 3 * pi / 4);
    const double x3 = cx + radius * std::cos(dirAngle - pi / 4);
    const double y3 = cy + radius * std::sin(dirAngle - pi / 4);
    const double arm = kQuarterCircleArm * std::fabs(radius);
    // Unit radius vectors at both ends, turned forward along the circle.
    const double r0x = (x0 - cx) / std::fabs(radius), r0y = (y0 - cy) / std::fabs(radius);
    const double r3x = (x3 - cx) / std::fabs(radius), r3y = (y3 - cy) / std::fabs(radius);
    b.P0 = pt(x0, y0);
    b.P3 = pt(x3, y3);
    b.P1 = pt(x0 - arm * r0y, y0 + arm * r0x);
    b.P2 = pt(x3 + arm * r3y, y3 - arm * r3x);
    if (radius < 0) {
      std::swap(b.P0, b.P3);
      std::swap(b.P1, b.P2);
    }
  }
  BezierCalcCoeffs(b);
}

// Radius in the normalised frame; kStraightRadius for a nearly flat end.
double FrameRadius(float scale, float curvature) {
  const double k = static_cast<double>(scale) * curvature;
  return std::fabs(k) < kStraightCurvature ? kStraightRadius : 1 / k;
}

// Angle of Dir turned by -Angle; a zero direction runs along the chord.
double FrameDirAngle(const TPoint2D& dir, float angle) {
  const TPoint2D d = VecRotate(dir, -angle);
  if (PtIsZero(d)) return 0;
  return std::atan2(static_cast<double>(d.Y), static_cast<double>(d.X));
}

}  // namespace

// ---- Smoothing spline ---------------------------------------------------------

void TDataSmoother::SolvePentadiagonal(int32_t n, std::vector<double> u, std::vector<double> v,
                                       std::vector<double> w, std::span<double> qx, std::span<double> qy) {
  SolvePentadiagonalInPlace(n, u, v, w, qx, qy);
}

void TDataSmoother::SolvePentadiagonalInPlace(int32_t n, std::span<double> u, std::span<double> v, std::span<double> w,
                                              std::span<double> qx, std::span<double> qy) {
  if (n <= 0) return;
  const size_t size = static_cast<size_t>(n);
  ZN_ASSERT(u.size() >= size && v.size() >= size && w.size() >= size && qx.size() >= size && qy.size() >= size);
  // L D L^T in place: U becomes D, V and W the two sub-diagonals of L.
  for (size_t i = 0; i < size; ++i) {
    double d = u[i];
    if (i >= 1) d -= u[i - 1] * v[i - 1] * v[i - 1];
    if (i >= 2) d -= u[i - 2] * w[i - 2] * w[i - 2];
    if (std::fabs(d) <= kMinPivot) d = d < 0 ? -kMinPivot : kMinPivot;
    u[i] = d;
    if (i + 1 < size) {
      double off = v[i];
      if (i >= 1) off -= u[i - 1] * v[i - 1] * w[i - 1];
      v[i] = off / d;
    }
    if (i + 2 < size) w[i] /= d;
  }
  // Both right-hand sides in each sweep, the same operations in the same
  // order as one at a time.
  if (size >= 2) {
    qx[1] -= v[0] * qx[0];
    qy[1] -= v[0] * qy[0];
  }
  for (size_t i = 2; i < size; ++i) {
    qx[i] -= v[i - 1] * qx[i - 1];
    qx[i] -= w[i - 2] * qx[i - 2];
    qy[i] -= v[i - 1] * qy[i - 1];
    qy[i] -= w[i - 2] * qy[i - 2];
  }
  for (size_t i = 0; i < size; ++i) {
    qx[i] /= u[i];
    qy[i] /= u[i];
  }
  for (size_t i = size - 1; i-- > 0;) {
    qx[i] -= v[i] * qx[i + 1];
    qy[i] -= v[i] * qy[i + 1];
    if (i + 2 < size) {
      qx[i] -= w[i] * qx[i + 2];
      qy[i] -= w[i] * qy[i + 2];
    }
  }
}

void TDataSmoother::SmoothingSpline(TSplinePtArray& pts, float mu) {
  TSmoothingSplineScratch scratch;
  SmoothingSpline(pts, mu, scratch);
}

void TDataSmoother::SmoothingSpline(TSplinePtArray& pts, float mu, TSmoothingSplineScratch& scratch) {
  if (pts.size() < 2) return;
  const size_t n = pts.size() - 1;  // points 0..n
  const double m = mu < 0.01f ? 0.01 : static_cast<double>(mu);
  const double lambda = 2 * (1 - m) / (3 * m);

  // h[i] and r[i] for the gaps i = 0..n-1; r[n] = 0 stands for the missing
  // gap past the end, as r[-1] = 0 before the start.
  std::vector<double>& h = scratch.H;
  std::vector<double>& r = scratch.R;
  std::vector<double>& f = scratch.F;
  // Every entry of the working arrays is written before it is read, so
  // they are sized, not cleared.
  h.resize(n);
  r.resize(n + 1);
  f.resize(n + 1);
  r[n] = 0;
  for (size_t i = 0; i < n; ++i) {
    h[i] = KnotStep(pts[i].T, pts[i + 1].T);
    r[i] = 3 / h[i];
  }
  for (size_t i = 0; i <= n; ++i) f[i] = -((i > 0 ? r[i - 1] : 0) + r[i]);

  // Unknowns c[1..n-1] at rows i - 1; c[0] = c[n] = 0 (natural ends).
  const size_t rows = n - 1;
  std::vector<double>& u = scratch.U;
  std::vector<double>& v = scratch.V;
  std::vector<double>& w = scratch.W;
  std::vector<double>& qx = scratch.QX;
  std::vector<double>& qy = scratch.QY;
  for (std::vector<double>* a : {&u, &v, &w, &qx, &qy}) a->resize(rows);
  // Each gap's scaled slope serves the rows on both of its sides.
  double slopeX = rows > 0 ? 3 * (pts[1].X - pts[0].X) / h[0] : 0;
  double slopeY = rows > 0 ? 3 * (pts[1].Y - pts[0].Y) / h[0] : 0;
  for (size_t i = 1; i < n; ++i) {
    const TSplinePt &prev = pts[i - 1], &cur = pts[i], &next = pts[i + 1];
    // From the floored steps, not from the knots themselves: where three
    // knots coincide the difference would be 0 and the pieces would no
    // longer meet.
    const double p = 2 * (h[i - 1] + h[i]);
    u[i - 1] = lambda * (r[i - 1] * r[i - 1] * prev.Sigma + f[i] * f[i] * cur.Sigma + r[i] * r[i] * next.Sigma) + p;
    v[i - 1] = lambda * (f[i] * r[i] * cur.Sigma + r[i] * f[i + 1] * next.Sigma) + h[i];
    w[i - 1] = lambda * r[i] * r[i + 1] * next.Sigma;
    const double nextSlopeX = 3 * (next.X - cur.X) / h[i], nextSlopeY = 3 * (next.Y - cur.Y) / h[i];
    qx[i - 1] = nextSlopeX - slopeX;
    qy[i - 1] = nextSlopeY - slopeY;
    slopeX = nextSlopeX;
    slopeY = nextSlopeY;
  }
  SolvePentadiagonalInPlace(static_cast<int32_t>(rows), u, v, w, qx, qy);

  std::vector<double>& cx = scratch.CX;
  std::vector<double>& cy = scratch.CY;
  cx.resize(n + 1);
  cy.resize(n + 1);
  cx[0] = cy[0] = cx[n] = cy[n] = 0;
  for (size_t i = 1; i < n; ++i) {
    cx[i] = qx[i - 1];
    cy[i] = qy[i - 1];
  }
  // Values a[i] = X[i] - lambda Sigma[i] (Q c)[i], for every point.
  auto value = [&](size_t i, const std::vector<double>& c, double data) {
    double qc = f[i] * c[i];
    if (i > 0) qc += r[i - 1] * c[i - 1];
    if (i < n) qc += r[i] * c[i + 1];
    return data - lambda * pts[i].Sigma * qc;
  };
  std::vector<double>& ax = scratch.AX;
  std::vector<double>& ay = scratch.AY;
  ax.resize(n + 1);
  ay.resize(n + 1);
  for (size_t i = 0; i <= n; ++i) {
    ax[i] = value(i, cx, pts[i].X);
    ay[i] = value(i, cy, pts[i].Y);
  }
  double bx = (ax[1] - ax[0]) / h[0] - h[0] * cx[1] / 3;
  double by = (ay[1] - ay[0]) / h[0] - h[0] * cy[1] / 3;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) {
      bx += (cx[i - 1] + cx[i]) * h[i - 1];
      by += (cy[i - 1] + cy[i]) * h[i - 1];
    }
    TSplinePt& s = pts[i];
    s.XValue = ax[i];
    s.XSlope = bx;
    s.XQuad = cx[i];
    s.XCubic = (cx[i + 1] - cx[i]) / (3 * h[i]);
    s.YValue = ay[i];
    s.YSlope = by;
    s.YQuad = cy[i];
    s.YCubic = (cy[i + 1] - cy[i]) / (3 * h[i]);
  }
}

TPoint2D TDataSmoother::SmoothedPosition(const TSplinePtArray& pts, int32_t i) {
  ZN_ASSERT(i > 0 && static_cast<size_t>(i) + 1 < pts.size());
  const TSplinePt& prev = pts[i - 1];
  const TSplinePt& cur = pts[i];
  const double h = KnotStep(prev.T, cur.T);
  const double x = ((prev.XCubic * h + prev.XQuad) * h + prev.XSlope) * h + prev.XValue;
  const double y = ((prev.YCubic * h + prev.YQuad) * h + prev.YSlope) * h + prev.YValue;
  return {static_cast<float>((x + cur.XValue) / 2), static_cast<float>((y + cur.YValue) / 2)};
}

// ---- Fits to cubics ---------------------------------------------------------------

void TDataSmoother::InterpolateToBeziers(const TSplinePtArray& pts, TBzrArray& bzr) {
  bzr.clear();
  if (pts.size() < 3) return;
  TSplinePtArray work(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    work[i].X = pts[i].X;
    work[i].Y = pts[i].Y;
    work[i].Sigma = pts[i].Sigma;
  }
  SetChordKnots(work);
  SmoothingSpline(work, 1);
  AppendSplineCubics(work, bzr);
}

int32_t TDataSmoother::SmoothFit(std::span<const TPoint2D> pts, int32_t pinned, float tol, TBzrArray& bzr) {
  bzr.clear();
  const size_t n = pts.size();
  if (n < 2) return 0;
  TCubicBezier b;
  if (n == 2) {
    BezierFromQuadratic(pts[0], VecLerp(pts[0], pts[1], 0.5f), pts[1], b);
  } else if (n == 3) {
    BezierFromQuadratic(pts[0], pts[1], pts[2], b);
  } else if (n == 4) {
    BezierThroughPointsAt(pts[0], pts[1], pts[2], pts[3], 1.0f / 3, 2.0f / 3, b);
  }
  if (n <= 4) {
    bzr.push_back(b);
    return 0;
  }

  TSplinePtArray sp(n);
  for (size_t i = 0; i < n; ++i) {
    const bool pin = i == 0 || i == n - 1 || static_cast<int64_t>(i) < pinned ||
                     static_cast<int64_t>(i) >= static_cast<int64_t>(n) - pinned;
    sp[i].Sigma = pin ? 0 : kFreeSigma;
  }
  std::vector<TPoint2D> current(pts.begin(), pts.end());
  std::vector<double> dev(n, 0.0);
  int32_t passes = 0;
  while (passes < kMaxSmoothPasses) {
    ++passes;
    for (size_t i = 0; i < n; ++i) {
      sp[i].X = pts[i].X;
      sp[i].Y = pts[i].Y;
    }
    SetChordKnots(sp);
    SmoothingSpline(sp, 0.5f);
    double maxDev = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
      current[i] = SmoothedPosition(sp, static_cast<int32_t>(i));
      dev[i] = PointDist(pts[i].X, pts[i].Y, current[i].X, current[i].Y);
      maxDev = std::max(maxDev, dev[i]);
    }
    // maxDev 0 also ends: nothing is left to pull closer.
    if (maxDev <= tol || maxDev == 0) break;
    // The worst points get the least weight, so the next pass keeps them closer.
    for (size_t i = 1; i + 1 < n; ++i) {
      const double k = 1 - 0.5 * dev[i] / maxDev;
      sp[i].Sigma *= k * k;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    sp[i].X = current[i].X;
    sp[i].Y = current[i].Y;
  }
  InterpolateToBeziers(sp, bzr);
  return passes;
}

bool TDataSmoother::FitCubicLSQ(std::span<const TPoint2D> pts, std::span<const float> params, int32_t first,
                                int32_t last, TCubicBezier& b) {
  ZN_ASSERT(first >= 0 && static_cast<size_t>(first) < std::min(pts.size(), params.size()));
  ZN_ASSERT(last < 0 || static_cast<size_t>(last) < std::min(pts.size(), params.size()));
  b = {};
  // The parameters are scaled into [-1, 1] so that the normal matrix stays
  // well conditioned whatever their range; the coefficients are scaled back.
  double scale = 0;
  for (int32_t i = first; i <= last; ++i) scale = std::max(scale, std::fabs(double(params[i]) - params[first]));
  if (scale == 0) return false;
  double m[4][6] = {};  // normal matrix with the x and y right-hand sides
  for (int32_t i = first; i <= last; ++i) {
    const double u = (double(params[i]) - params[first]) / scale;
    double pw[7] = {1};
    for (int32_t k = 1; k < 7; ++k) pw[k] = pw[k - 1] * u;
    for (int32_t j = 0; j < 4; ++j) {
      for (int32_t k = 0; k < 4; ++k) m[j][k] += pw[j + k];
      m[j][4] += pts[i].X * pw[j];
      m[j][5] += pts[i].Y * pw[j];
    }
  }
  // Gauss-Jordan elimination with partial pivoting.
  const double minPivot = 1e-13 * m[0][0];
  for (int32_t col = 0; col < 4; ++col) {
    int32_t pivot = col;
    for (int32_t row = col + 1; row < 4; ++row)
      if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
    if (!(std::fabs(m[pivot][col]) > minPivot)) return false;
    std::swap(m[col], m[pivot]);
    for (int32_t row = 0; row < 4; ++row) {
      if (row == col) continue;
      const double factor = m[row][col] / m[col][col];
      for (int32_t k = col; k < 6; ++k) m[row][k] -= factor * m[col][k];
    }
  }
  double ax[4], ay[4], power = 1;
  for (int32_t k = 0; k < 4; ++k) {
    ax[k] = m[k][4] / m[k][k] / power;
    ay[k] = m[k][5] / m[k][k] / power;
    power *= scale;
  }
  b.DX = static_cast<float>(ax[0]);
  b.CX = static_cast<float>(ax[1]);
  b.BX = static_cast<float>(ax[2]);
  b.AX = static_cast<float>(ax[3]);
  b.DY = static_cast<float>(ay[0]);
  b.CY = static_cast<float>(ay[1]);
  b.BY = static_cast<float>(ay[2]);
  b.AY = static_cast<float>(ay[3]);
  return true;
}

// ---- Conics -------------------------------------------------------------------------

TQRSplineList TDataSmoother::BezierArrayToConics(const TBzrArray& bzr) {
  TQRReducer reducer;
  TQRSplineList pieces;
  for (const TCubicBezier& b : bzr) reducer.AddCubicBezier(b, pieces, kCubicTol, kCubicFitTol);
  return reducer.Reduce(pieces, kConicReduceTol);
}

TQRSplineList TDataSmoother::SmoothSplines(const TQRSplineList& list, float step, float tol) {
  if (list.empty()) return {};
  ZN_ASSERT_MSG(step > 0, "sample step must be positive");
  std::vector<TPoint2D> pts;
  for (const TQRSpline& piece : list) {
    const double samples = std::nearbyint(static_cast<double>(piece.LengthTo(1)) / step);
    // A non-finite length gives one sample.
    const int32_t k = samples >= 1 && samples < 2147483647.0 ? static_cast<int32_t>(samples) : 1;
    for (int32_t j = 0; j < k; ++j) pts.push_back(piece.PointAt(static_cast<float>(j) / k));
  }
  pts.push_back(list.back().EndPt);
  TBzrArray bzr;
  SmoothFit(pts, 2, tol, bzr);
  return BezierArrayToConics(bzr);
}

// ---- Smooth join --------------------------------------------------------------------

bool TDataSmoother::MakeEndArcs(const TPoint2D& startPt, const TPoint2D& startDir, const TPoint2D& endPt,
                                const TPoint2D& endDir, float startCurvature, float endCurvature, float chordLen,
                                TCubicBezier& startArc, TCubicBezier& endArc, float& scale, float& angle) {
  const TPoint2D chord = VecSub(endPt, startPt);
  const float len = VecLength(chord);
  if (AlmostZero(len)) return false;
  angle = static_cast<float>(std::atan2(static_cast<double>(chord.Y), static_cast<double>(chord.X)));
  scale = chordLen / len;
  MakeEndArc(0, 0, FrameRadius(scale, startCurvature), FrameDirAngle(startDir, angle), 100, startArc);
  MakeEndArc(chordLen, 0, FrameRadius(scale, endCurvature), FrameDirAngle(endDir, angle), 300, endArc);
  return true;
}

TQRSplineList TDataSmoother::MakeSmoothJoin(const TPoint2D& startPt, const TPoint2D& endPt,
                                            const TPoint2D& startDir, const TPoint2D& endDir, float startCurvature,
                                            float endCurvature) {
  TCubicBezier startArc, endArc;
  float scale, angle;
  if (!MakeEndArcs(startPt, startDir, endPt, endDir, startCurvature, endCurvature, kJoinChordLen, startArc, endArc,
                   scale, angle))
    return {};

  // Samples: the first half of the start arc, a straight run between the
  // two arc midpoints (the join's ends), the second half of the end arc.
  constexpr int32_t kLineEnd = kJoinSamples - kJoinArcSamples;  // first sample of the end arc
  std::vector<TPoint2D> samples(kJoinSamples);
  const TPoint2D from = BezierPointAt(startArc, 0.5f);
  const TPoint2D to = BezierPointAt(endArc, 0.5f);
  for (int32_t i = 0; i < kJoinArcSamples; ++i) {
    samples[i] = BezierPointAt(startArc, static_cast<float>(i) / 18);
    samples[kLineEnd + i] = BezierPointAt(endArc, static_cast<float>(i + 9) / 18);
  }
  for (int32_t j = 1; j <= kLineEnd - kJoinArcSamples; ++j)
    samples[kJoinArcSamples - 1 + j] = VecLerp(from, to, static_cast<float>(j) / 81);

  // The arc samples are pinned; the run between them is smoothed again and
  // again until it bends into the arcs.
  TSplinePtArray sp(kJoinSamples);
  for (int32_t pass = 0; pass < kJoinPasses; ++pass) {
    for (int32_t i = 0; i < kJoinSamples; ++i) {
      sp[i].X = samples[i].X;
      sp[i].Y = samples[i].Y;
      sp[i].Sigma = i < kJoinArcSamples || i >= kLineEnd ? 0 : kJoinSigma;
    }
    SetChordKnots(sp);
    SmoothingSpline(sp, 0.01f);
    for (int32_t i = kJoinArcSamples; i < kLineEnd; ++i) samples[i] = SmoothedPosition(sp, i);
  }
  for (int32_t i = 0; i < kJoinSamples; ++i) {
    sp[i].X = samples[i].X;
    sp[i].Y = samples[i].Y;
  }
  TBzrArray bzr;
  InterpolateToBeziers(sp, bzr);

  // The cubics from the start point (sample 9) to the end point (sample 90).
  TQRReducer reducer;
  TQRSplineList pieces;
  for (int32_t k = kJoinArcSamples - 1; k < kLineEnd; ++k)
    reducer.AddCubicBezier(bzr[k], pieces, kCubicTol, kCubicFitTol);
  TQRSplineList result = reducer.Reduce(pieces, kJoinReduceTol);
  if (result.empty()) return result;

  TRef<TMatrixObj> toWorld = TMatrixObj::Create();
  toWorld->Rotate(angle);
  toWorld->Scale(1 / scale, 1 / scale);
  toWorld->SetOffset(startPt.X, startPt.Y);
  for (TQRSpline& piece : result) piece.Transform(*toWorld);

  result.front() = Reaim(result.front(), startPt, result.front().EndPt, startPt, VecAdd(startPt, startDir));
  result.back() = Reaim(result.back(), result.back().StartPt, endPt, endPt, VecSub(endPt, endDir));
  return result;
}

}  // namespace zn
