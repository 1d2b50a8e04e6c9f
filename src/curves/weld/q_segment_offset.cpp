// Offsetting one weld segment: parallel copies, cusp detection and the
// refinement that splits a curve until its offset copy is accurate enough.
#include <algorithm>
#include <cmath>

#include "curves/weld/q_segment.h"
#include "geometry/solvers/root_solver.h"

namespace zn::weld {
namespace {

// A curve whose control polygon turns further than this is split before
// refining: one quadratic cannot follow the offset of so sharp a bend.
constexpr float kMaxPolygonTurn = 2.2f;
// The offset is probed at these parameters, the middle first.
constexpr float kProbeParams[] = {0.5f, 0.25f, 0.75f};
constexpr float kMinBalance = 0.01f;
constexpr float kMaxBalance = 0.99f;
// Below this the vertex parameter's denominator counts as zero.
constexpr double kFlatDenominator = 1e-20;

// The normal line through Q's point at every probe parameter meets O within
// Tol of where the true offset lies; a line that misses O says nothing.
bool OffsetAccurate(const TQSegment& q, const TQSegment& o, float tolSqr, float dist) {
  for (float t : kProbeParams) {
    const TPoint2D e = q.OffsetPoint(t, dist);
    float distSqr = 0;
    TPoint2D crossing;
    if (o.NearestOnLine(e, q.PointAt(t), distSqr, crossing) >= 0 && distSqr > tolSqr) return false;
  }
  return true;
}

// Splitting never runs deeper than this: balanced halves reach the unit
// size long before, so only a piece that stops shrinking gets here.
constexpr int kMaxRefineDepth = 64;
// An offset within this many spacings of singles is as accurate as it gets.
constexpr float kUlpsPerTol = 2.0f;

float Extent(const TQSegment& q) { return RectWidth(q.Bounds) + RectHeight(q.Bounds); }

// Tol, raised to what singles can hold around Q: the offset's points are
// rounded to the spacing of singles there, a whole unit near the top of the
// work square.
float RepresentableTol(const TQSegment& q, float tol) {
  const TRect2D& r = q.Bounds;
  const float m = std::max({std::fabs(r.Left), std::fabs(r.Right), std::fabs(r.Top), std::fabs(r.Bottom)});
  return std::max(tol, kUlpsPerTol * (std::nextafter(m, INFINITY) - m));
}

// The offset of a piece too small to split, which may still turn by a wide
// angle at a sharp tip: on the outer side an arc of radius |Dist| around it,
// on the inner side nothing the untangling would keep.
void AppendTipArc(const TQSegment& q, float tol, float dist, std::vector<TQSegmentPtr>& out) {
  const TPoint2D tangent = q.StartTangent();
  const float turn = VecAngleBetween(tangent, q.EndTangent());
  if (turn * dist > 0)
    for (TQSegmentPtr& arc : TQSegment::ArcPieces(q.PointAt(0.5f), dist, std::atan2(-tangent.X, tangent.Y), turn, tol))
      out.push_back(std::move(arc));
}

// Appends the offset of Q, split at its balance point until accurate.
// Splitting ends with pieces too small to split: degenerate ones, and near
// the top of the work square, where singles lie whole units apart, pieces
// whose halves round back to their own size.
void Refine(const TQSegment& q, float tol, float dist, std::vector<TQSegmentPtr>& out, int depth = 0) {
  if (q.Degenerate) {
    AppendTipArc(q, tol, dist, out);
    return;
  }
  TQSegmentPtr o = q.OffsetCopy(1, dist);
  const float fitTol = RepresentableTol(q, tol);
  if (depth < kMaxRefineDepth && !OffsetAccurate(q, *o, fitTol * fitTol, dist)) {
    TQSegmentPtr a, b;
    q.SplitAt(q.BalanceParam(), a, b);
    if (Extent(*a) >= Extent(q) || Extent(*b) >= Extent(q)) {
      AppendTipArc(q, tol, dist, out);
      return;
    }
    Refine(*a, tol, dist, out, depth + 1);
    Refine(*b, tol, dist, out, depth + 1);
    return;
  }
  out.push_back(std::move(o));
}

}  // namespace

TQSegmentPtr TQSegment::OffsetCopy(float tol, float dist) const {
  if (IsLine) {
    const TPoint2D dir = VecFromTo(StartPt, EndPt);
    return CreateLine(PtOffsetSide(StartPt, dir, dist), tol, PtOffsetSide(EndPt, dir, dist));
  }
  // MiterPoint offsets towards VecPerp, the opposite side of our normal.
  return CreateCurve(PtOffsetSide(StartPt, StartTangent(), dist), tol, MiterPoint(StartPt, CtrlPt, EndPt, -dist),
                     PtOffsetSide(EndPt, EndTangent(), dist));
}

std::vector<TQSegmentPtr> TQSegment::OffsetPieces(float tol, float dist) const {
  std::vector<TQSegmentPtr> out;
  if (IsLine) {
    out.push_back(OffsetCopy(1, dist));
    return out;
  }
  TQSegmentPtr first, second, rest;
  float t1, t2;
  if (CuspParams(t1, t2, dist)) {
    if (t1 > 0) {
      SplitAt(t1, first, rest);
      Refine(*first, tol, dist, out);
    }
    TQSegmentPtr bridge = CreateLine(OffsetPoint(std::max(0.0f, t1), dist), 1, OffsetPoint(std::min(1.0f, t2), dist));
    bridge->Tag = kOffsetBridge;
    out.push_back(std::move(bridge));
    if (t2 < 1) {
      SplitAt(t2, rest, second);
      Refine(*second, tol, dist, out);
    }
  } else if (std::fabs(VecAngleBetween(StartTangent(), EndTangent())) <= kMaxPolygonTurn) {
    Refine(*this, tol, dist, out);
  } else {
    SplitAt(BalanceParam(), first, second);
    Refine(*first, tol, dist, out);
    Refine(*second, tol, dist, out);
  }
  return out;
}

// The offset reverses where the curvature radius drops below |Dist| on the
// offset side: the speed |P'(t)| then falls below the cube root of
// 2 cross(A, B) Dist, the speed-squared quadratic's roots bound the range.
bool TQSegment::CuspParams(float& t1, float& t2, float dist) const {
  t1 = t2 = -1;
  if (IsLine) return false;
  const TQCoefficients q = Coefficients();
  const double ax = q.Ax, ay = q.Ay, bx = q.Bx, by = q.By;
  const double k = 2 * (ax * by - ay * bx) * dist;
  if (k < 0) return false;
  const TPolyCoeffs c{bx * bx + by * by - std::cbrt(k * k), 4 * (ax * bx + ay * by), 4 * (ax * ax + ay * ay)};
  TPolyRoots roots{};
  if (SolveQuadratic(c, roots, 0) != 2) return false;
  t1 = static_cast<float>(std::min(roots[0], roots[1]));
  t2 = static_cast<float>(std::max(roots[0], roots[1]));
  return t2 > 0 && t1 < 1;
}

float TQSegment::ExtremeParam() const {
  const TQCoefficients k = Coefficients();
  const double den = 2 * (static_cast<double>(k.Ax) * k.Ax + static_cast<double>(k.Ay) * k.Ay);
  if (std::fabs(den) <= kFlatDenominator) return -1;
  const double t = -(static_cast<double>(k.Ax) * k.Bx + static_cast<double>(k.Ay) * k.By) / den;
  return t >= 0 && t <= 1 ? static_cast<float>(t) : -1.0f;
}

float TQSegment::BalanceParam() const {
  const double first = VecLength(VecFromTo(StartPt, CtrlPt));
  const double sum = first + VecLength(VecFromTo(CtrlPt, EndPt));
  if (sum == 0) return 0.5f;
  return std::clamp(static_cast<float>(first / sum), kMinBalance, kMaxBalance);
}

void TQSegment::SplitAt(float t, TQSegmentPtr& a, TQSegmentPtr& b) const {
  TPoint2D a0, a1, a2, b0, b1, b2;
  QuadBezierSplit(StartPt, CtrlPt, EndPt, t, a0, a1, a2, b0, b1, b2);
  a = ExactPiece(a0, a1, a2, IsLine);
  b = ExactPiece(b0, b1, b2, IsLine);
}

TQSegmentPtr TQSegment::ExactPiece(const TPoint2D& start, const TPoint2D& ctrl, const TPoint2D& end, bool isLine) {
  TQSegmentPtr s(new TQSegment(start, ctrl, end, isLine));
  s->Degenerate = RectWidth(s->Bounds) < 1 && RectHeight(s->Bounds) < 1;
  return s;
}

}  // namespace zn::weld
