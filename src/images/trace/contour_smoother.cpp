/*
 * Turns the points of a traced contour into cubic Béziers, one per point interval, and these into
 * lines and conics. SmoothFragment blurs and splines the points, spreads a limited number of cubic
 * pieces along the contour by how much it bends, moves the points onto those pieces and splines
 * them again; long contours then get straight lines and sharp corners. Budget, Breaks and Pieces
 * carry the results from step to step and are overwritten by each call, so the steps must run in
 * this order and one smoother cannot serve two contours at once. ToConics and then ToSegments take
 * the finished curves further.
 */
#include "images/trace/contour_smoother.h"

#include <algorithm>
#include <cmath>

#include "geometry/conic/qr_reducer.h"

namespace zn {

namespace {

TCubicBezier StraightBezier(const TPoint2D& a, const TPoint2D& b) {
  TCubicBezier z;
  z.P0 = a;
  // Control points at the thirds make the curve run at constant speed, so equal parameter steps
  // are equal lengths.
  z.P1 = VecLerp(a, b, 1.0f / 3);
  z.P2 = VecLerp(a, b, 2.0f / 3);
  z.P3 = b;
  BezierCalcCoeffs(z);
  return z;
}

// S is not limited to 0..1: FitPieces passes the distance from the start of the fitted window.
TPoint2D PolyPoint(const TCubicBezier& b, float s) {
  return {((b.AX * s + b.BX) * s + b.CX) * s + b.DX, ((b.AY * s + b.BY) * s + b.CY) * s + b.DY};
}

TPoint2D PolyDeriv(const TCubicBezier& b, float s) {
  return {(3 * b.AX * s + 2 * b.BX) * s + b.CX, (3 * b.AY * s + 2 * b.BY) * s + b.CY};
}

float DistSqrToSegment(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) {
  const TPoint2D ab = VecSub(b, a);
  const float len2 = VecDot(ab, ab);
  // The clamp measures points beyond an end to that end, and a segment of no length is treated as
  // the point A.
  const float t = len2 > 0 ? std::clamp(VecDot(VecSub(p, a), ab) / len2, 0.0f, 1.0f) : 0.0f;
  return PtDistSqr(p, VecAdd(a, VecScale(ab, t)));
}

// Largest squared distance of the smoothed points strictly between From and
// To (or including them with Inclusive) from the segment A-B.
float MaxDeviation(const TRealFragment& f, int32_t from, int32_t to, const TPoint2D& a, const TPoint2D& b) {
  float m = 0;
  for (int32_t j = from; j <= to; ++j) m = std::max(m, DistSqrToSegment(f.GetSmoothedPoint(j), a, b));
  return m;
}

}  // namespace

TBzrArray TRealContourSmoother::SmoothFragment(TRealFragment& f) {
  const int32_t n = f.GetPointCount();
  if (n < 2) return {};
  // So few points give a single line from end to end, not one curve per interval.
  if (n <= 4) return {StraightBezier(f.GetSmoothedPoint(0), f.GetSmoothedPoint(n - 1))};
  PreSmooth(f);
  f.SmoothSpline(SplineLevel, splineScratch_);
  f.ResmoothSpline(splineScratch_);
  f.ApplySmoothedPoints();
  f.SmoothSpline(0, splineScratch_);
  Budget = f.GetBend(8, 16, 2);
  // The bends become running totals: FitPieces takes the last one as the whole budget, and
  // FindBudgetIndex searches by halving, which needs values that do not fall.
  AccumulateBudget(Budget, 0.04f, 0.5f, 0, 0.5f);
  FitPieces(f);
  Resample(f);
  // Resample has moved the points, so the spline is taken afresh before its segments are read.
  f.SmoothSpline(0, splineScratch_);
  // Corners come last because they replace single segments, which a later spline pass would not
  // keep.
  if (n >= 100) SharpenCorners(f);
  TBzrArray out;
  out.reserve(std::size_t(n - 1));
  for (int32_t i = 0; i + 1 < n; ++i) out.push_back(f.GetSegment(i));
  return out;
}

void TRealContourSmoother::PreSmooth(TRealFragment& f) const {
  if (RawSmooth == 0) return;
  const std::vector<TPoint2D> blurred = BlurPoints(f.Points, RawSmooth);
  // The two end points are left out, so the contour's ends stay in place.
  for (std::size_t i = 1; i + 1 < f.Points.size(); ++i) f.Points[i] = blurred[i];
}

void TRealContourSmoother::FitPieces(const TRealFragment& f) {
  const int32_t n = f.GetPointCount();
  Pieces.clear();
  Breaks.clear();
  // A short contour keeps every interval as its own piece. Resample then evaluates each piece at 0
  // only, which puts the points at the segments' starts.
  if (n <= 63) {
    for (int32_t i = 0; i + 1 < n; ++i) Pieces.push_back(f.GetSegment(i));
    for (int32_t i = 0; i < n; ++i) Breaks.push_back(i);
    Params = f.GetArcLengths();
    return;
  }
  TValueArray u = f.GetArcLengths();
  // Points that all coincide have total length 0; dividing by 1 keeps the parameters at 0.
  const float total = u.back() != 0 ? u.back() : 1.0f;
  for (float& v : u) v /= total;
  Params = u;
  const float budget = Budget.back();
  const int32_t d = int32_t(budget / BezierLevel);
  Breaks.push_back(0);
  int32_t i = 0;
  // Stops two shares early, so the last piece takes what is left. A budget of 10 with BezierLevel
  // 2 gives D = 5 and breaks near 2, 4 and 6, the last piece covering 6 to 10. With D below 3 the
  // contour is one piece.
  for (int32_t e = 1; e <= d - 2 && i < n - 1; ++e) {
    i = FindBudgetIndex(i, float(e) * budget / float(d));
    if (i != Breaks.back()) Breaks.push_back(i);
    // The next search starts past this break, so the breaks strictly rise and no piece is empty.
    ++i;
  }
  if (Breaks.back() != n - 1) Breaks.push_back(n - 1);
  const int32_t m = int32_t(Breaks.size());
  std::vector<TPoint2D> pos(static_cast<std::size_t>(m)), out(pos.size()), in(pos.size());
  for (int32_t j = 0; j < m; ++j) {
    // Each break is fitted over the points from the break before to the break after, so
    // neighbouring windows overlap; at the ends the window is one piece long.
    const int32_t lo = Breaks[std::size_t(std::max(j - 1, 0))], hi = Breaks[std::size_t(std::min(j + 1, m - 1))];
    TCubicBezier fit;
    const bool fitted = TDataSmoother::FitCubicLSQ(f.Points, u, lo, hi, fit);
    const int32_t b = Breaks[std::size_t(j)];
    const float s = u[std::size_t(b)] - u[std::size_t(lo)];
    // A window too short for a cubic takes the chord as its derivative.
    const TPoint2D chord = u[std::size_t(hi)] > u[std::size_t(lo)]
                               ? VecScale(VecSub(f.Points[std::size_t(hi)], f.Points[std::size_t(lo)]),
                                          1 / (u[std::size_t(hi)] - u[std::size_t(lo)]))
                               : TPoint2D{};
    const TPoint2D deriv = fitted ? PolyDeriv(fit, s) : chord;
    if (j == 0) {
      // The contour's ends are pinned to the real points, while inner breaks may move onto their
      // fit.
      pos[0] = f.Points.front();
      out[0] = in[0] = VecScale(fitted ? PolyDeriv(fit, 0) : chord, u[std::size_t(Breaks[1])] - u[std::size_t(Breaks[0])]);
    } else if (j == m - 1) {
      pos[std::size_t(j)] = f.Points.back();
      out[std::size_t(j)] = in[std::size_t(j)] = VecScale(deriv, s);
    } else {
      const float w = u[std::size_t(hi)] - u[std::size_t(lo)];
      pos[std::size_t(j)] = fitted ? PolyPoint(fit, s) : f.Points[std::size_t(b)];
      // Hermite tangents are per piece, so the slope is scaled by the length of the piece on each
      // side. With breaks at 0.1, 0.3 and 0.4 the middle one has S = 0.2 and W = 0.3: the incoming
      // tangent is scaled by 0.2, the outgoing by 0.1. Both keep one direction, so the pieces join
      // smoothly.
      out[std::size_t(j)] = VecScale(deriv, w - s);
      in[std::size_t(j)] = VecScale(deriv, s);
    }
  }
  for (int32_t k = 0; k + 1 < m; ++k) {
    TCubicBezier piece;
    const TPoint2D a = pos[std::size_t(k)], b = pos[std::size_t(k) + 1];
    const TPoint2D da = out[std::size_t(k)], db = in[std::size_t(k) + 1];
    BezierFromHermite(piece, a.X, a.Y, b.X, b.Y, da.X, da.Y, db.X, db.Y);
    Pieces.push_back(piece);
  }
}

// Index from Lo on whose running total is nearest to Target. For totals 0, 1, 3, 6 and target 2
// the search ends between 1 and 3, and the tie goes to the higher index, 2.
int32_t TRealContourSmoother::FindBudgetIndex(int32_t lo, float target) const {
  const int32_t last = int32_t(Budget.size()) - 1;
  if (target <= Budget[std::size_t(lo)]) return lo;
  if (target >= Budget[std::size_t(last)]) return last;
  int32_t l = lo, h = last;
  while (h - l > 1) {
    const int32_t mid = (l + h) / 2;
    if (Budget[std::size_t(mid)] < target) l = mid;
    else h = mid;
  }
  return std::abs(target - Budget[std::size_t(l)]) >= std::abs(target - Budget[std::size_t(h)]) ? h : l;
}

void TRealContourSmoother::Resample(TRealFragment& f) const {
  for (std::size_t k = 0; k + 1 < Breaks.size() && k < Pieces.size(); ++k) {
    const int32_t a = Breaks[k], c = Breaks[k + 1] - a;
    // With A = 10 and C = 4, points 10 to 13 lie at 0, 0.25, 0.5 and 0.75 of the piece, and point
    // 14 starts the next. The contour's last point is not touched.
    for (int32_t j = a; j < a + c; ++j) f.Points[std::size_t(j)] = BezierPointAt(Pieces[k], float(j - a) / float(c));
  }
}

void TRealContourSmoother::SharpenCorners(TRealFragment& f) const {
  // The runs hold for both steps, as neither adds nor removes points.
  const std::vector<TFragRange> runs = ClassifyRuns(f);
  StraightenLines(f, runs);
  FitCorners(f, runs);
}

// Sorts the points by how the blurred curvature changes: rising, falling or steady (0). An arc is
// as steady as a line, so kind 0 alone does not mean straight. Classes 0 0 1 1 0 0 give the runs
// 0-1, 2-3 and 4-5, Last included.
std::vector<TFragRange> TRealContourSmoother::ClassifyRuns(const TRealFragment& f) const {
  TValueArray v = f.GetCurvatures();
  BlurValues(v, 6);
  DifferenceValues(v);
  auto classOf = [&](int32_t i) {
    const float x = v[std::size_t(i)];
    return x > EdgeStrength ? 1 : (x < -EdgeStrength ? -1 : 0);
  };
  std::vector<TFragRange> runs;
  const int32_t n = int32_t(v.size());
  int32_t kind = 0, start = 0;
  for (int32_t i = 1; i < n; ++i) {
    if (classOf(i) != kind) {
      runs.push_back({start, i - 1, kind});
      kind = classOf(i);
      start = i;
    } else if (i == n - 1) {
      runs.push_back({start, i, kind});
    }
  }
  return runs;
}

void TRealContourSmoother::StraightenLines(TRealFragment& f, const std::vector<TFragRange>& runs) const {
  for (const TFragRange& run : runs) {
    if (run.Kind != 0 || run.Last - run.First < 5) continue;
    const TPoint2D p = f.GetSmoothedPoint(run.First), q = f.GetSmoothedPoint(run.Last);
    const float len = float(PtDist(p, q));
    if (len == 0) continue;
    const float m = MaxDeviation(f, run.First + 1, run.Last - 1, p, q);
    // The deviation is limited both absolutely and by length, so a long shallow arc is not
    // flattened for being long.
    if (m > 1.0f || m > LineTolerance * len) continue;
    const float span = float(run.Last - run.First);
    for (int32_t j = run.First; j < run.Last; ++j) {
      const TPoint2D a = VecLerp(p, q, float(j - run.First) / span);
      const TPoint2D b = VecLerp(p, q, float(j + 1 - run.First) / span);
      // Point and segment are replaced together, so both describe the same line.
      f.Points[std::size_t(j)] = a;
      f.SetSegment(j, StraightBezier(a, b));
    }
  }
}

void TRealContourSmoother::FitCorners(TRealFragment& f, const std::vector<TFragRange>& runs) const {
  // The middle run R is the short steady stretch at the tip of a rounded corner. The runs two
  // places away are its sides, whatever their kind, hence the bounds on R.
  for (int32_t r = 2; r + 3 <= int32_t(runs.size()); ++r) {
    const TFragRange& p = runs[std::size_t(r)];
    if (p.Kind != 0 || float(p.Last - p.First) > MaxCornerSep) continue;
    const TFragRange& s = runs[std::size_t(r - 2)];
    const TFragRange& q = runs[std::size_t(r + 2)];
    const int32_t l = s.Last - 1, c = (p.First + p.Last) / 2, rr = q.First;
    if (!(s.First < l) || q.Last == rr || float(l - s.First) < MaxCornerSep || float(q.Last - rr) < MaxCornerSep)
      continue;
    const TBzrArray corner = f.FitCorner(std::max(s.First, l - 15), l, c, rr, std::min(q.Last, rr + 15));
    if (corner.size() != 2) continue;
    const TPoint2D x = corner[0].P3;
    // Compared with a squared distance: a MaxCornerDev of 4 lets the tip move by 2.
    if (PtDistSqr(x, f.GetSmoothedPoint(c)) > MaxCornerDev) continue;
    const TPoint2D a = f.GetSmoothedPoint(l), z = f.GetSmoothedPoint(rr - 1);
    // The new tip must stand out from the chord at least as far as the present curve, or the
    // corner would become blunter.
    if (DistSqrToSegment(x, a, z) < MaxDeviation(f, l, rr - 1, a, z)) continue;
    auto place = [&](int32_t j, const TCubicBezier& b, float t0, float t1) {
      const TPoint2D p0 = BezierPointAt(b, t0), p3 = BezierPointAt(b, t1);
      // Part of a cubic is itself a cubic, so four points at even steps describe the stretch from
      // T0 to T1.
      const TPoint2D p1 = BezierPointAt(b, (2 * t0 + t1) / 3), p2 = BezierPointAt(b, (t0 + 2 * t1) / 3);
      TCubicBezier piece;
      BezierThroughPoints(piece, p0.X, p0.Y, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
      f.Points[std::size_t(j)] = p0;
      f.SetSegment(j, piece);
    };
    for (int32_t j = l + 1; j < c; ++j)
      place(j, corner[0], float(j - l) / float(c - l), float(j + 1 - l) / float(c - l));
    for (int32_t j = c; j < rr; ++j)
      place(j, corner[1], float(j - c) / float(rr - c), float(j + 1 - c) / float(rr - c));
  }
}

// Smooths the contour laid twice end to end and cuts one full turn from the middle, so that the
// seam is smoothed like the rest. For 101 points it takes segments 50 to 149; the result thus
// starts halfway round.
TBzrArray TRealContourSmoother::SmoothClosed(const TRealFragment& f) {
  const int32_t n = f.GetPointCount();
  if (n <= 4) return {};
  TRealFragment twice = f;
  twice.AppendPoints(f);
  const TBzrArray all = SmoothFragment(twice);
  const std::size_t from = std::size_t((n - 1) / 2);
  if (all.size() < from + std::size_t(n - 1)) return {};
  return TBzrArray(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(from + std::size_t(n - 1)));
}

TBzrArray TRealContourSmoother::SmoothPolyline(const TRealFragment& f) const {
  const int32_t n = f.GetPointCount();
  if (n < 2) return {};
  std::vector<TPoint2D> kept{f.Points.front()};
  for (int32_t i = 1; i < n; ++i)
    if (PtDistSqr(f.Points[std::size_t(i)], kept.back()) >= 1) kept.push_back(f.Points[std::size_t(i)]);
  kept.push_back(f.GetSmoothedPoint(n - 1));
  TBzrArray out;
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) out.push_back(StraightBezier(kept[i], kept[i + 1]));
  return out;
}

bool TRealContourSmoother::IsFlat(const TCubicBezier& b, float flatness) {
  double t1 = -1, t2 = -1;
  BezierChordParallelParams(b, t1, t2);
  // Where the tangent is parallel to the chord the curve is locally farthest from it. The larger
  // parameter is measured, and a negative one means no such place.
  const double t = std::max(t1, t2);
  const float d = t >= 0 ? std::sqrt(DistSqrToSegment(BezierPointAt(b, float(t)), b.P0, b.P3)) : 0.0f;
  const float chord = float(PtDist(b.P0, b.P3));
  // Without a chord there is no ratio, so the curve is flat only if it does not leave the point.
  return chord > 0 ? d / chord < flatness : d == 0;
}

TQRSplineList TRealContourSmoother::ToConics(const TBzrArray& beziers) const {
  if (beziers.empty()) return {};
  TQRReducer reducer;
  TQRSplineList work;
  work.reserve(beziers.size());
  for (const TCubicBezier& b : beziers) {
    // Weight 0 marks a line, which ToSegments recognises. The splines must be added in contour
    // order, as Reduce gets them as one sequence.
    if (IsFlat(b, QSFlatness)) work.emplace_back(b.P0, VecLerp(b.P0, b.P3, 0.5f), b.P3, 0.0f);
    else reducer.AddCubicBezier(b, work, 0.000001f, 0.001f);
  }
  return reducer.Reduce(work, QSAccuracy);
}

TQRSegmentList TRealContourSmoother::ToSegments(const TQRSplineList& splines) {
  TQRSegmentList out;
  for (const TQRSpline& s : splines) {
    // At weight 0.1 the middle of a conic lies only 0.1 / 1.1, about a eleventh, of the way from
    // the chord to CtrlPt, so lighter ones become lines.
    if (s.IsLine || s.Weight < 0.1f) out.push_back(TQRSegment::CreateLine(s.StartPt, s.EndPt, 0));
    else out.push_back(TQRSegment::CreateConic(s.StartPt, s.CtrlPt, s.EndPt, 0, s.Weight));
  }
  return out;
}

}  // namespace zn
