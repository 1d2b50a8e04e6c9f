/*
 * Fits conic pieces to cubics and shortens lists of conics by merging neighbours. AddCubicBezier
 * first tries a single parabola, otherwise cuts the cubic and lets FitCubic halve each part until
 * a conic or a line fits. Reduce stores the tolerance and enters MergeAllRuns, which finds runs
 * with RunEnd and hands each to MergeRange, where TryMerge builds and tests the candidates.
 * ReduceMonotone cuts the conics with SplitAtExtremes first. The merging methods read the stored
 * Tolerance and TolSqr, so these must be set before such a method is called directly.
 */
#include "geometry/conic/qr_reducer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

constexpr int32_t kFitBudget = 40;
// A joint bent by more than 33 degrees ends a run.
constexpr float kMaxJointAngle = 0.5759586531581287604f;
// One merged conic turns by at most about 115 degrees.
constexpr float kMaxMergedTurn = 2.0071286397934790136f;
// A conic turning by up to 45 degrees needs no cut when it has no extreme.
constexpr float kMaxUncutTurn = static_cast<float>(std::numbers::pi / 4);
// A weight moved to a bound of MergeWeights stays this share inside it.
constexpr float kWeightBoundMargin = 1.02f;

int32_t Count(const TQRSplineList& list) { return static_cast<int32_t>(list.size()); }

// Weight 0 makes the TQRSpline constructor mark the piece as a line.
TQRSpline LinePiece(const TPoint2D& a, const TPoint2D& b) { return TQRSpline(a, VecLerp(a, b, 0.5f), b, 0); }

// Bend of the joint between piece I - 1 and piece I.
float JointAngle(const TQRSplineList& list, int32_t i) {
  return VecAngleBetween(list[i - 1].TangentAt(1), list[i].TangentAt(0));
}

// Inner control point within FitTol of the chord P0-P3.
bool NearChord(const TCubicBezier& b, const TPoint2D& p, float fitTol) {
  float bestSqr = fitTol * fitTol;
  float nearX, nearY;
  return UpdateNearestOnSegment(bestSqr, nearX, nearY, b.P0.X, b.P0.Y, b.P3.X, b.P3.Y, p.X, p.Y);
}

}  // namespace

// ---- Cubic to conics -------------------------------------------------------------

void TQRReducer::AddCubicBezier(const TCubicBezier& b, TQRSplineList& list, float tol, float fitTol) const {
  // Where the end tangents of a raised quadratic would meet.
  const TPoint2D e1 = VecLerp(b.P0, b.P1, 1.5f);
  const TPoint2D e2 = VecLerp(b.P3, b.P2, 1.5f);
  // Raising a quadratic puts each inner control point two thirds of the way to the quadratic's
  // own, so stretching by 1.5 recovers it: P0 = (0, 0) and P1 = (2, 2) give (3, 3). If both ends
  // recover the same point, the cubic is that parabola.
  if (PtDistSqr(e1, e2) <= tol * tol) {
    list.emplace_back(b.P0, VecLerp(e1, e2, 0.5f), b.P3, 1.0f);
    return;
  }
  int32_t budget = kFitBudget;
  TCubicBezier pieces[3];
  int32_t n = BezierSplitAtInflections(b, pieces[0], pieces[1], pieces[2], tol);
  if (n == 1) {
    // The copy is needed because pieces[0] is also an output of the split by turn.
    const TCubicBezier whole = pieces[0];
    n = BezierSplitByTurn(whole, pieces[0], pieces[1], pieces[2]);
  }
  // The parts share one budget, so a part that is hard to fit leaves fewer attempts for those
  // after it.
  for (int32_t i = 0; i < n; ++i) FitCubic(pieces[i], list, tol, fitTol, budget);
}

// Appends pieces in curve order by fitting B whole or recursing into its halves. Once the budget
// is negative nothing is halved any more, so each pending part ends as one conic or one line and
// the recursion stops.
void TQRReducer::FitCubic(const TCubicBezier& b, TQRSplineList& list, float tol, float fitTol, int32_t& budget) const {
  if (BezierIsSmall(b, tol)) return;
  --budget;
  // A cubic stays inside the hull of its control points, so with both inner ones this near the
  // chord the whole curve is too.
  if (NearChord(b, b.P1, fitTol) && NearChord(b, b.P2, fitTol)) {
    list.push_back(LinePiece(b.P0, b.P3));
    return;
  }
  TPoint2D s, c, e;
  float w;
  if (ConicFromCubic(b, s, c, e, w) && (budget < 0 || ConicCubicDeviation(s, c, e, w, b) <= fitTol * fitTol)) {
    list.emplace_back(s, c, e, w);
    return;
  }
  if (budget < 0) {
    list.push_back(LinePiece(b.P0, b.P3));
    return;
  }
  TCubicBezier first, second;
  BezierSplit(b, first, second, 0.5f);
  FitCubic(first, list, tol, fitTol, budget);
  FitCubic(second, list, tol, fitTol, budget);
}

// ---- Run merging -----------------------------------------------------------------

void TQRReducer::SetTolerance(float tol) {
  // RunEnd judges flatness with Tolerance and TryMerge tests points with TolSqr, so the two must
  // change together.
  Tolerance = tol;
  TolSqr = tol * tol;
}

TQRSplineList TQRReducer::Reduce(const TQRSplineList& list, float tol) {
  SetTolerance(tol);
  return MergeRuns(list);
}

TQRSplineList TQRReducer::ReduceMonotone(const TQRSplineList& list, float tol) {
  SetTolerance(tol);
  return MergeMonotoneRuns(SplitAtExtremes(list));
}

TQRSplineList TQRReducer::MergeRuns(const TQRSplineList& list) const { return MergeAllRuns(list, false); }

TQRSplineList TQRReducer::MergeMonotoneRuns(const TQRSplineList& list) const { return MergeAllRuns(list, true); }

TQRReducer::TJointBends TQRReducer::JointBends(const TQRSplineList& list) {
  TJointBends bends;
  bends.Bend.assign(list.size(), 0.0f);
  // One entry more than the list, with a leading 0, so that RunningSums[I + 1] includes piece I.
  bends.RunningSums.assign(list.size() + 1, 0.0);
  for (int32_t i = 0; i < Count(list); ++i) {
    if (i > 0) bends.Bend[i] = std::fabs(JointAngle(list, i));
    bends.RunningSums[i + 1] = bends.RunningSums[i] + bends.Bend[i] + std::fabs(list[i].GetTurnAngle());
  }
  return bends;
}

TQRSplineList TQRReducer::MergeAllRuns(const TQRSplineList& list, bool monotone) const {
  const TJointBends bends = JointBends(list);
  TQRSplineList dest;
  for (int32_t start = 0; start < Count(list);) {
    const int32_t last = RunEnd(list, bends, start, monotone);
    if (last < 0) break;
    int32_t next = start;
    do {
      next = MergeRange(list, bends, dest, next, last);
    } while (next >= 0 && next <= last);
    // MergeRange has consumed the run up to its last piece, whether it returned -1 or an index
    // past the run.
    start = last + 1;
  }
  return dest;
}

// Measures the whole list again on each call; MergeAllRuns avoids this by passing its own
// JointBends.
int32_t TQRReducer::MergeRange(const TQRSplineList& list, TQRSplineList& dest, int32_t first, int32_t last) const {
  return MergeRange(list, JointBends(list), dest, first, last);
}

int32_t TQRReducer::MergeRange(const TQRSplineList& list, const TJointBends& bends, TQRSplineList& dest, int32_t first,
                               int32_t last) const {
  if (first == last) {
    dest.push_back(list[first].Clone());
    return -1;
  }
  // A run that turns too far is merged in about equal shares.
  const float turn = TotalTurn(list, bends, first, last);
  if (turn > kMaxMergedTurn) {
    // A turn of 5.0 gives trunc(2.49) + 1 = 3 shares of about 1.67 each. Only this call's copy of
    // Last is pulled back; the caller goes on with the rest of the run.
    const float shares = std::trunc(turn / kMaxMergedTurn) + 1;
    last = IndexAtTurn(list, bends, first, last, turn / shares);
  }
  int32_t result = first + 1;
  bool merged = false;
  // The longest stretch is tried first and shortened from its end. If none merges, the first piece
  // is copied alone, so each call consumes at least one piece and the caller's loop ends.
  for (int32_t end = last; end > first && !merged; --end) {
    merged = TryMerge(list, dest, first, end);
    if (merged) result = end + 1;
  }
  if (!merged) dest.push_back(list[first].Clone());
  return result >= Count(list) ? -1 : result;
}

bool TQRReducer::TryMerge(const TQRSplineList& list, TQRSplineList& dest, int32_t first, int32_t last) const {
  const TPoint2D s = list[first].StartPt;
  const TPoint2D e = list[last].EndPt;
  TPoint2D c;
  // Both tangents point from the ends towards the control point, so the rays meet where the merged
  // conic's control point must lie.
  if (!RaysIntersect(s, list[first].GetStartTangent(), e, list[last].GetEndTangent(), c)) return false;
  // Area enclosed by the pieces and the closing chord fixes the weight.
  double area = EdgeArea(e, s);
  for (int32_t i = first; i <= last; ++i)
    area += static_cast<double>(list[i].GetArea()) + EdgeArea(list[i].StartPt, list[i].EndPt);
  TQRSpline candidate(s, c, e, AreaToWeight(area, TriangleArea(s, c, e)));
  // Captures the candidate by reference, so the same test serves again after its weight is changed
  // below.
  auto fits = [&](const TQRSpline& piece) {
    for (const TPoint2D& p :
         {piece.StartPt, piece.EndPt, piece.PointAt(0.25f), piece.PointAt(0.75f), piece.PointAt(0.5f)})
      if (!candidate.IsPointNear(p, TolSqr)) return false;
    return true;
  };
  // A run too long for one conic strays furthest in its middle: testing
  // there first ends most failing tries at once.
  const int32_t middle = first + (last - first) / 2;
  if (!fits(list[middle])) return false;
  for (int32_t i = first; i <= last; ++i)
    if (i != middle && !fits(list[i])) return false;
  if (MergeWeights) {
    const TWeightBounds bounds = MergeWeights(candidate, list, first, last);
    // Bounds 0.5 and 0.8 shrink to 0.51 and about 0.784, so a weight of 0.9 becomes 0.784.
    const float lowest = bounds.Lowest * kWeightBoundMargin, highest = bounds.Highest / kWeightBoundMargin;
    if (!(lowest < highest)) return false;
    if (candidate.Weight <= lowest || candidate.Weight >= highest) {
      candidate = TQRSpline(s, c, e, std::clamp(candidate.Weight, lowest, highest));
      // A changed weight moves the curve, so the earlier test no longer counts and the pieces are
      // tested again.
      if (!std::all_of(list.begin() + first, list.begin() + last + 1, fits)) return false;
    }
  }
  // Asked last, so that it sees the conic with its final weight. Dest is touched only after it
  // agrees.
  if (AcceptMerge && !AcceptMerge(candidate, list, first, last)) return false;
  dest.push_back(std::move(candidate));
  return true;
}

float TQRReducer::TotalTurn(const TQRSplineList& list, int32_t first, int32_t last) {
  return TotalTurn(list, JointBends(list), first, last);
}

float TQRReducer::TotalTurn(const TQRSplineList& list, const TJointBends& bends, int32_t first, int32_t last) {
  if (last < first) return 0;
  const std::vector<double>& sums = bends.RunningSums;
  // Starting from the sum that includes First leaves out the bend before it, and First's own turn
  // is added back. With turns 0.5, 0.6, 0.7 and bends 0, 0.1, 0.2, the range 1..2 gives 2.1 - 1.2
  // + 0.6 = 1.5.
  return float(sums[std::size_t(last) + 1] - sums[std::size_t(first) + 1] + std::fabs(list[first].GetTurnAngle()));
}

int32_t TQRReducer::FindRunEnd(const TQRSplineList& list, int32_t start) const {
  return RunEnd(list, JointBends(list), start, false);
}

int32_t TQRReducer::FindMonotoneRunEnd(const TQRSplineList& list, int32_t start) const {
  return RunEnd(list, JointBends(list), start, true);
}

int32_t TQRReducer::RunEnd(const TQRSplineList& list, const TJointBends& bends, int32_t start, bool monotone) const {
  if (start < 0 || start >= Count(list)) return -1;
  float sum = 0;
  for (int32_t i = start; i < Count(list); ++i) {
    const TQRSpline& piece = list[i];
    if (i > start) {
      if (bends.Bend[i] > kMaxJointAngle) return i - 1;
      if (monotone) {
        const TPoint2D prevChord = VecSub(list[i - 1].EndPt, list[i - 1].StartPt);
        const TPoint2D chord = VecSub(piece.EndPt, piece.StartPt);
        // Chords (1, 2) and (3, -1) end the run because y turns back. A chord parallel to an axis
        // gives a product of 0 and does not.
        if (prevChord.X * chord.X < 0 || prevChord.Y * chord.Y < 0) return i - 1;
      }
    }
    // Flat pieces are left out of the sum, so the tiny turn of a nearly straight piece cannot end
    // a run by its sign.
    if (!IsFlat(piece, Tolerance)) {
      const float turn = piece.GetTurnAngle();
      if (turn * sum < 0) return i - 1;
      sum += turn;
    }
  }
  return Count(list) - 1;
}

int32_t TQRReducer::IndexAtTurn(const TQRSplineList& list, int32_t first, int32_t last, float maxTurn) {
  return IndexAtTurn(list, JointBends(list), first, last, maxTurn);
}

int32_t TQRReducer::IndexAtTurn(const TQRSplineList& list, const TJointBends& bends, int32_t first, int32_t last,
                                float maxTurn) {
  // The first piece is counted without a test, so the result is never below First. Turns of 0.7
  // without bends and a limit of 1.67 reach First + 1, as the third would make 2.1.
  float sum = std::fabs(list[first].GetTurnAngle());
  int32_t index = first;
  for (int32_t i = first + 1; i <= last; ++i) {
    sum += bends.Bend[i] + std::fabs(list[i].GetTurnAngle());
    if (sum > maxTurn) break;
    index = i;
  }
  return index;
}

bool TQRReducer::IsFlat(const TQRSpline& spline, float tol) {
  return PtNearLine(spline.StartPt, spline.EndPt, spline.CtrlPt, tol);
}

// ---- Cutting at extremes -----------------------------------------------------------

TQRSplineList TQRReducer::SplitAtExtremes(const TQRSplineList& list) const {
  TQRSplineList dest;
  for (const TQRSpline& piece : list) {
    if (piece.IsLine) {
      dest.push_back(piece.Clone());
      continue;
    }
    const TPoint2D& p0 = piece.StartPt;
    const TPoint2D& p1 = piece.CtrlPt;
    const TPoint2D& p2 = piece.EndPt;
    const float w = piece.Weight;
    float a = ConicExtremeParamX(p0, p1, p2, w);
    float b = ConicExtremeParamY(p0, p1, p2, w);
    // These steps leave A as the first cut and B as the second, with 0 and 1 meaning none.
    // Extremes at 0.7 in x and 0.3 in y give 0.3 and 0.7; a single one at 0.4 gives 0.4 and 1.
    if (a < 0) a = b;
    if (a < 0) a = 0;
    if (b < 0) b = 1;
    if (b < a) std::swap(a, b);
    if (b > 0.999f || b == a) b = 1;
    TPoint2D s0, c0, e0, s1, c1, e1;
    float w0, w1;
    if (a > 0.001f && a < 0.999f) {
      ConicSplit(p0, p1, p2, a, w, s0, c0, e0, s1, c1, e1, w0, w1);
      dest.emplace_back(s0, c0, e0, w0);
      if (b < 1) {
        // B is a parameter of the whole conic, so the middle and last parts are taken from the
        // original, replacing the second half of the split.
        ConicSubSegment(p0, p1, p2, a, b, w, s0, c0, e0, w0);
        dest.emplace_back(s0, c0, e0, w0);
        ConicSubSegment(p0, p1, p2, b, 1, w, s1, c1, e1, w1);
      }
      dest.emplace_back(s1, c1, e1, w1);
    } else if (std::fabs(piece.GetTurnAngle()) <= kMaxUncutTurn) {
      dest.push_back(piece.Clone());
    } else {
      ConicSplit(p0, p1, p2, piece.GetSplitParam(), w, s0, c0, e0, s1, c1, e1, w0, w1);
      dest.emplace_back(s0, c0, e0, w0);
      dest.emplace_back(s1, c1, e1, w1);
    }
  }
  return dest;
}

}  // namespace zn
