/*
 * Sets up, evaluates, splits and measures a single line or conic, and maps segments into the 2^24
 * grid and back. Construction, moving, reversing and snapping all end in SetLine or SetConic,
 * which store the points, refresh the derived fields and then judge the size. SetConic hands over
 * to SetLine when IsFlatConic says so, so a conic may be a line after it has been set up again,
 * and code that goes on with it has to look at IsLine anew. Evaluation, splitting and proximity
 * leave the segment untouched and rely on the bounds and implicit coefficients being up to date.
 */
#include "geometry/segment/qr_segment.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/segment/segment_grid.h"
#include "geometry/conic/conic_proximity.h"
#include "geometry/conic/conic_solvers.h"
#include "geometry/solvers/root_solver.h"

namespace zn {
namespace {

// The side of the 2^24 grid that SnapToGrid maps the larger extent onto.
constexpr double kGridSize = 16777216.0;
// A control point this many tolerances from an end or the chord is flat.
constexpr float kFlatTols = 10;
// In the grid (tolerance 1) a control point this close to the chord is flat.
constexpr float kGridFlatDist = 128.0f;
// A midpoint seen from the start this close to the chord's direction
// (squared cosine) is flat.
constexpr float kFlatCosSqr = 0.999975f;
// Below this weight a conic is classified against its chord.
constexpr float kChordClassifyWeight = 0.1f;
// Nearest points are found on the conic's own weight, however close to 1:
// at grid scale a weight 1% off 1 moves the points by thousands of units,
// and the crossings matched through the nearest point would be lost.
constexpr float kNearestWeightAsOne = 0;

// Tests a square around B, not a circle, and includes its border: with Tol 10 an offset of (10,
// 10) still counts as near.
bool NearPoint(const TPoint2D& a, const TPoint2D& b, float tol) {
  return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

float ManhattanDist(const TPoint2D& a, const TPoint2D& b) { return std::fabs(a.X - b.X) + std::fabs(a.Y - b.Y); }

// Moves the start (AtStart) or the end of Seg to P with tolerance 1. A conic
// stays one unless Ratio times the move exceeds that end's control leg.
bool MoveEndPoint(TQRSegment& seg, bool atStart, const TPoint2D& p, float ratio) {
  // The old position is needed for both lengths below: how far the end travels and how long its
  // control leg was before the move.
  const TPoint2D moved = atStart ? seg.StartPt : seg.EndPt;
  const TPoint2D start = atStart ? p : seg.StartPt;
  const TPoint2D end = atStart ? seg.EndPt : p;
  // With Ratio 2 and a control leg of 50, a move of 25 keeps the conic (50 is not above 50) and a
  // move of 30 makes a line (60 > 50). SetConic may still flatten the conic that is kept.
  if (!seg.IsLine && !(ratio * ManhattanDist(moved, p) > ManhattanDist(moved, seg.CtrlPt)))
    return seg.SetConic(start, seg.CtrlPt, end, 1, seg.Weight);
  return seg.SetLine(start, end, 1);
}

float MaxExtent(const TRect2D& r) { return std::max(r.Bottom - r.Top, r.Right - r.Left); }

// The derivative numerator of one coordinate (values 0, C1, C2 at the control
// points, relative to the start), solved for its first root in [0, 1].
double AxisExtremeParam(double c1, double c2, double w) {
  // Coefficients in ascending powers of t of N'D - N D', where N = 2W C1 t(1-t) + C2 t^2 and D is
  // the conic's denominator; the cubic terms cancel. For W = 1, C1 = 5, C2 = 4 this is 10 - 12t,
  // with its root at 5/6.
  const TPolyCoeffs c{2 * w * c1, 2 * c2 - 4 * w * c1, 2 * (w - 1) * c2};
  double t1, t2;
  // Callers take a negative result to mean that there is no root in the range.
  QuadRootsInRange(c, t1, t2, 0);
  return t1;
}

}  // namespace

bool IsFlatConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float tol, float weight) {
  const float nearEnd = kFlatTols * tol;
  // With Tol 0 the near distance is 0 as well, so a control point exactly on an end still gives a
  // line, and the tangent leg at that end never has to be zero in a conic.
  if (weight == 0 || NearPoint(control, start, nearEnd) || NearPoint(control, end, nearEnd)) return true;
  // Tol 1 is compared exactly because it stands for grid coordinates; the wider fixed distance
  // replaces both tests used for other tolerances.
  if (tol == 1) return PtNearLine(start, end, control, kGridFlatDist);
  if (tol == 0) return false;
  // A squared cosine of 0.999975 is an angle of about 0.29 degrees. For a symmetric arc the
  // midpoint then rises about 1/400 of the chord, for example 2.5 units over a chord of 1000.
  const TPoint2D mid = ConicMidPoint(start, control, end, weight);
  return VecSameDirection(VecSub(mid, start), VecSub(end, start), kFlatCosSqr) || PtNearLine(start, end, control, nearEnd);
}

// One scale serves both axes, so shapes keep their proportions and a conic keeps its weight. R
// needs a non-zero larger extent: 1024 units give a scale of 16384 and a step of 1/16384.
TGridMap::TGridMap(const TRect2D& r)
    : left_(r.Left), top_(r.Top), scale_(kGridSize / MaxExtent(r)), step_(MaxExtent(r) / kGridSize) {}

TPoint2D PointToGrid(const TPoint2D& p, const TRect2D& r) { return TGridMap(r).ToGrid(p); }

TPoint2D PointFromGrid(const TPoint2D& p, const TRect2D& r) { return TGridMap(r).FromGrid(p); }

float GridScale(const TRect2D& r) { return TGridMap(r).GetScale(); }

float GridStep(const TRect2D& r) { return TGridMap(r).GetStep(); }

void TIntersectionList::Add(const TIntersectionPt& pt) {
  ZN_ASSERT(count_ < kCapacity);
  items_[static_cast<size_t>(count_++)] = pt;
}

// Seg has to be one of the two segments: SegB is not compared, the sides are simply exchanged when
// SegA differs. Each parameter moves with its segment.
bool TIntersectionPt::OrientTo(const TQRSegment* seg) {
  if (SegA == seg) return false;
  std::swap(SegA, SegB);
  std::swap(TA, TB);
  return true;
}

// ---- Construction and set-up ---------------------------------------------------

TQRSegment::TQRSegment(const TPoint2D& aStart, const TPoint2D& aEnd, float aTol) { SetLine(aStart, aEnd, aTol); }

TQRSegment::TQRSegment(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aTol,
                       float aWeight) {
  SetConic(aStart, aControl, aEnd, aTol, aWeight);
}

TQRSegmentPtr TQRSegment::CreateLine(const TPoint2D& aStart, const TPoint2D& aEnd, float aTol) {
  return std::make_unique<TQRSegment>(aStart, aEnd, aTol);
}

TQRSegmentPtr TQRSegment::CreateConic(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd,
                                      float aTol, float aWeight) {
  return std::make_unique<TQRSegment>(aStart, aControl, aEnd, aTol, aWeight);
}

bool TQRSegment::SetLine(TPoint2D aStart, TPoint2D aEnd, float aTol) {
  IsLine = true;
  StartPt = aStart;
  EndPt = aEnd;
  CtrlPt = VecLerp(aStart, aEnd, 0.5f);
  Weight = 0;
  // The caches come first because UpdateTiny reads Bounds. Links and bookkeeping fields are left
  // as they were.
  UpdateCaches();
  UpdateTiny(aTol);
  return IsTiny;
}

bool TQRSegment::SetConic(TPoint2D aStart, TPoint2D aControl, TPoint2D aEnd, float aTol, float aWeight) {
  // The test runs on the arguments before a field is written; after a fallback to a line the given
  // control point and weight are lost.
  if (IsFlatConic(aStart, aControl, aEnd, aTol, aWeight)) return SetLine(aStart, aEnd, aTol);
  IsLine = false;
  StartPt = aStart;
  CtrlPt = aControl;
  EndPt = aEnd;
  Weight = aWeight;
  UpdateCaches();
  UpdateTiny(aTol);
  return IsTiny;
}

// Both extents are 0 and so below the tolerance of 1, which makes the result a tiny line.
bool TQRSegment::SetPoint(const TPoint2D& p) { return SetLine(p, p, 1); }

// Flatness is not tested again, so the segment keeps its kind. IsTiny needs no update because
// Bounds depends on the points alone.
void TQRSegment::SetWeight(float w) {
  if (w == Weight) return;
  Weight = w;
  UpdateCaches();
}

bool TQRSegment::MoveStart(float x, float y, float ratio) { return MoveEndPoint(*this, true, {x, y}, ratio); }

bool TQRSegment::MoveEnd(float x, float y, float ratio) { return MoveEndPoint(*this, false, {x, y}, ratio); }

// Tolerance 0 keeps a conic from being flattened for lack of height, but also leaves IsTiny false,
// since no extent is below 0. Only this segment's own links are exchanged; the neighbours' links
// to it stay as they are.
void TQRSegment::Reverse() {
  if (IsLine)
    SetLine(EndPt, StartPt, 1);
  else
    SetConic(EndPt, CtrlPt, StartPt, 0, Weight);
  std::swap(Next, Prev);
}

TQRSegmentPtr TQRSegment::ReversedCopy() const {
  return IsLine ? CreateLine(EndPt, StartPt, 0) : CreateConic(EndPt, CtrlPt, StartPt, 0, Weight);
}

TQRSegmentPtr TQRSegment::Clone() const {
  // The copy constructor is private, so make_unique cannot reach it. It also copies the links,
  // which are cleared next so that the clone does not point into the original's chain.
  TQRSegmentPtr copy(new TQRSegment(*this));
  copy->Next = copy->Prev = nullptr;
  return copy;
}

TQRSegmentPtr TQRSegment::CopyWithTol(float tol) const {
  TQRSegmentPtr copy = IsLine ? CreateLine(StartPt, EndPt, tol) : CreateConic(StartPt, CtrlPt, EndPt, tol, Weight);
  copy->Marker = Marker;
  return copy;
}

// All points go through the same map, so segments that share an end point before snapping share it
// afterwards too.
float TQRSegment::SnapToGrid(const TRect2D& r) {
  auto snap = [&r](const TPoint2D& p) { return PointToGrid(p, r); };
  if (IsLine)
    SetLine(snap(StartPt), snap(EndPt), 1);
  else
    SetConic(snap(StartPt), snap(CtrlPt), snap(EndPt), 1, Weight);
  return GridScale(r);
}

// An empty list gives a scale of 1; otherwise each segment yields the same factor, because R is
// the same for all. The order of the list is kept.
float TQRSegment::SnapListToGrid(TQRSegmentList& segs, const TRect2D& r) {
  float scale = 1;
  TQRSegmentList snapped;
  snapped.reserve(segs.size());
  for (TQRSegmentPtr& s : segs) {
    // The turning point has to be found and the conic split before snapping, which overwrites the
    // points and may leave a line with no trace of the overshoot.
    const float turn = s->ChordTurnParam();
    TQRSegmentPtr out, back;
    if (turn > 0) s->SplitAt(out, back, turn, 0);
    scale = s->SnapToGrid(r);
    // The two runs are used only if the whole conic became a line. A conic that stays curved in
    // the grid keeps its own shape and the runs are dropped.
    if (out && s->IsLine) {
      out->SnapToGrid(r);
      back->SnapToGrid(r);
      // An overshoot within the flatness distance is lost like a bulge.
      if (SegmentDistSqr(s->StartPt, s->EndPt, out->EndPt) > kGridFlatDist * kGridFlatDist) {
        // The original segment stays behind in Segs and is freed when the list is replaced below,
        // so pointers to it held elsewhere do not survive this call.
        snapped.push_back(std::move(out));
        snapped.push_back(std::move(back));
        continue;
      }
    }
    snapped.push_back(std::move(s));
  }
  // Frees the conics that were replaced by their two runs.
  segs = std::move(snapped);
  return scale;
}

bool TQRSegment::SnapFromGrid(const TRect2D& r) {
  // One grid unit measured in the units of R, so IsTiny then means less than one grid unit in both
  // directions.
  const float step = GridStep(r);
  auto unsnap = [&r](const TPoint2D& p) { return PointFromGrid(p, r); };
  if (IsLine) return SetLine(unsnap(StartPt), unsnap(EndPt), step);
  return SetConic(unsnap(StartPt), unsnap(CtrlPt), unsnap(EndPt), step, Weight);
}

void TQRSegment::UpdateCaches() {
  if (IsLine) {
    Bounds = RectFromPts(StartPt, EndPt);
    ImplicitA = ImplicitB = ImplicitC = 0;
    ImplicitD = static_cast<double>(EndPt.X) - StartPt.X;
    ImplicitE = static_cast<double>(EndPt.Y) - StartPt.Y;
    TurnAngle = 0;
    return;
  }
  Bounds = ConicHullBounds(StartPt, CtrlPt, EndPt);
  ConicImplicitCoeffs(StartPt, CtrlPt, EndPt, Weight, ImplicitA, ImplicitB, ImplicitC, ImplicitD, ImplicitE);
  TurnAngle = VecAngleBetween(VecSub(CtrlPt, StartPt), VecSub(EndPt, CtrlPt));
}

void TQRSegment::UpdateTiny(float tol) {
  // The comparison is strict: at tolerance 0 even a segment of no length is not tiny.
  IsTiny = Bounds.Right - Bounds.Left < tol && Bounds.Bottom - Bounds.Top < tol;
}

// ---- Evaluation -----------------------------------------------------------------

TPoint2D TQRSegment::PointAt(float t) const {
  return IsLine ? VecLerp(StartPt, EndPt, t) : ConicPoint(StartPt, CtrlPt, EndPt, t, Weight);
}

TPoint2D TQRSegment::DerivAt(float t) const {
  return IsLine ? VecSub(EndPt, StartPt) : ConicDeriv(StartPt, CtrlPt, EndPt, t, Weight);
}

float TQRSegment::CurvatureAt(float t) const {
  return IsLine ? 0.0f : ConicCurvature(StartPt, CtrlPt, EndPt, t, Weight);
}

TPoint2D TQRSegment::OffsetPointAt(float t, float dist) const { return PtOffsetSide(PointAt(t), DerivAt(t), dist); }

// Segments handed out in world units may have control legs far below one
// unit, so a short leg is valid; only a leg of no length falls back to the
// chord.
TPoint2D TQRSegment::GetStartTangent() const {
  const TPoint2D chord = VecSub(EndPt, StartPt);
  if (IsLine) return chord;
  const TPoint2D leg = VecSub(CtrlPt, StartPt);
  return PtIsZero(leg) ? chord : leg;
}

TPoint2D TQRSegment::GetEndTangent() const {
  const TPoint2D chord = VecSub(EndPt, StartPt);
  if (IsLine) return chord;
  const TPoint2D leg = VecSub(EndPt, CtrlPt);
  return PtIsZero(leg) ? chord : leg;
}

// Compares for exact equality, so a control point at the smallest distance from the start is still
// the target.
TPoint2D TQRSegment::GetStartTangentTarget() const { return IsLine || CtrlPt == StartPt ? EndPt : CtrlPt; }

TPoint2D TQRSegment::GetEndTangentBase() const { return IsLine || CtrlPt == EndPt ? StartPt : CtrlPt; }

float TQRSegment::ChordTurnParam() const {
  if (IsLine) return -1;
  const double cx = static_cast<double>(EndPt.X) - StartPt.X, cy = static_cast<double>(EndPt.Y) - StartPt.Y;
  // Control and end point measured along the chord from the start.
  const double c1 =
      (static_cast<double>(CtrlPt.X) - StartPt.X) * cx + (static_cast<double>(CtrlPt.Y) - StartPt.Y) * cy;
  const double c2 = cx * cx + cy * cy;
  // Both values carry the same factor, the chord's length, so they compare directly. A chord of no
  // length gives 0 for both and returns -1 here.
  if (c1 >= 0 && c1 <= c2) return -1;
  // For chord (4, 0), a control point at x = 5 and weight 1, C1 is 20 and C2 is 16. The root is 40
  // / 48 = 0.833, where the curve reaches x = 4.17, just past the end.
  const double t = AxisExtremeParam(c1, c2, Weight);
  return t > 0 && t < 1 ? static_cast<float>(t) : -1;
}

float TQRSegment::GetSplitParam() const { return ConicSplitParam(StartPt, CtrlPt, EndPt, Weight); }

float TQRSegment::GetLength(float t0, float t1) const {
  // A line has constant speed, so its length is proportional to the parameter range.
  if (IsLine) return VecLength(VecSub(EndPt, StartPt)) * (t1 - t0);
  return ConicLength(StartPt, CtrlPt, EndPt, t0, t1, Weight);
}

float TQRSegment::GetArea() const {
  return IsLine ? EdgeArea(StartPt, EndPt) : ConicArea(StartPt, CtrlPt, EndPt, Weight);
}

double TQRSegment::ParamForRadius(double t0, double t1, double radius) const {
  // The solver reports failure through a failed assertion, which is turned into -1 here; other
  // exceptions pass through to the caller.
  try {
    return TQRCurvatureSolver().FindParamForRadius(StartPt, CtrlPt, EndPt, Weight, static_cast<float>(t0),
                                                   static_cast<float>(t1), radius);
  } catch (const EAssertionFailed&) {
    return -1;
  }
}

int32_t TQRSegment::FindVertexParams(double& t1, double& t2) const {
  // In the frame of the conic's axes a vertex is where one coordinate has
  // its extreme.
  const double theta = std::atan2(ImplicitB, ImplicitA - ImplicitC) / 2;
  // Turning by theta, where tan(2 theta) = B / (A - C), removes the xy term of the implicit
  // equation. atan2 copes with A = C: a positive B then gives theta = 45 degrees.
  const double cs = std::cos(theta), sn = std::sin(theta);
  const double x1 = static_cast<double>(CtrlPt.X) - StartPt.X, y1 = static_cast<double>(CtrlPt.Y) - StartPt.Y;
  const double x2 = static_cast<double>(EndPt.X) - StartPt.X, y2 = static_cast<double>(EndPt.Y) - StartPt.Y;
  double found[2];
  int32_t count = 0;
  // The first entry is the coordinate along the turned x axis, the second the one along the turned
  // y axis. Each contributes at most one root, so two slots are enough.
  for (double root : {AxisExtremeParam(x1 * cs + y1 * sn, x2 * cs + y2 * sn, Weight),
                      AxisExtremeParam(y1 * cs - x1 * sn, y2 * cs - x2 * sn, Weight)})
    if (root >= 0) found[count++] = root;
  t1 = count > 0 ? found[0] : -1;
  t2 = count > 1 ? found[1] : -1;
  // The roots arrive in axis order; this puts them in parameter order.
  if (count == 2 && t2 < t1) std::swap(t1, t2);
  return count;
}

// ---- Splitting ------------------------------------------------------------------

void TQRSegment::SplitAt(TQRSegmentPtr& a, TQRSegmentPtr& b, float t, float tol) const {
  if (IsLine) {
    // Both parts receive the same computed point, so they meet without a gap.
    const TPoint2D m = VecLerp(StartPt, EndPt, t);
    a = CreateLine(StartPt, m, tol);
    b = CreateLine(m, EndPt, tol);
    return;
  }
  TPoint2D a0, a1, a2, b0, b1, b2;
  float wa = 1, wb = 1;
  // A parabola splits into parabolas, so both weights stay 1; for other weights ConicSplit
  // supplies a weight for each part.
  if (Weight == 1)
    QuadBezierSplit(StartPt, CtrlPt, EndPt, t, a0, a1, a2, b0, b1, b2);
  else
    ConicSplit(StartPt, CtrlPt, EndPt, t, Weight, a0, a1, a2, b0, b1, b2, wa, wb);
  // Tol is applied to each part on its own, so one may come back as a line while the other stays a
  // conic.
  a = CreateConic(a0, a1, a2, tol, wa);
  b = CreateConic(b0, b1, b2, tol, wb);
}

TQRSegmentPtr TQRSegment::MakeSubSegment(float t0, float t1, float tol) const {
  if (IsLine) return CreateLine(PointAt(t0), PointAt(t1), tol);
  if (Weight == 1) {
    // The parabola through both ends and the middle point.
    const TPoint2D s = PointAt(t0), e = PointAt(t1), m = PointAt((t0 + t1) / 2);
    // Solves M = S/4 + C/2 + E/4 for the control point. This holds because a part of a parabola is
    // again one with evenly scaled parameters, so the middle parameter lies at its half. For S =
    // 0, E = 4 and M = 3 it gives 6 - 2 = 4.
    const TPoint2D c{static_cast<float>(2.0 * m.X - (static_cast<double>(s.X) + e.X) / 2),
                     static_cast<float>(2.0 * m.Y - (static_cast<double>(s.Y) + e.Y) / 2)};
    return CreateConic(s, c, e, tol, 1);
  }
  TPoint2D s, c, e;
  float w;
  ConicSubSegment(StartPt, CtrlPt, EndPt, t0, t1, Weight, s, c, e, w);
  return CreateConic(s, c, e, tol, w);
}

// ---- Proximity ------------------------------------------------------------------

float TQRSegment::NearestParam(const TPoint2D& p, float maxDistSqr) const {
  if (IsLine) {
    // Projections beyond an end are clamped, so the distance is measured to the segment and not to
    // its endless line.
    const float t = std::clamp(LineProjectParam(StartPt, EndPt, p), 0.0f, 1.0f);
    return PtDistSqr(PointAt(t), p) < maxDistSqr ? t : -1.0f;
  }
  // An arc of positive weight stays inside its control triangle, so a point
  // clearly beyond the limit from Bounds needs no root finding.
  const float gap =
      std::max(std::max(Bounds.Left - p.X, p.X - Bounds.Right), std::max(Bounds.Top - p.Y, p.Y - Bounds.Bottom));
  // The gap on one axis is never more than the true distance, so rejecting by it is sound. The
  // 0.1% margin leaves borderline points to the exact search: with a limit of 390, a gap of 20 is
  // rejected, as 400 > 390.39. Arcs of weight 0 or less skip this test because they may leave the
  // triangle.
  if (Weight > 0 && gap > 0 && static_cast<double>(gap) * gap > maxDistSqr * 1.001) return -1;
  float distSqr;
  const float t = ConicNearestParam(StartPt, CtrlPt, EndPt, Weight, p, kNearestWeightAsOne, distSqr);
  return distSqr > maxDistSqr ? -1.0f : t;
}

int32_t TQRSegment::ClassifyPoint(const TPoint2D& p, float tol) const {
  if (IsLine || Weight < kChordClassifyWeight) {
    // Starting the best squared distance at Tol squared turns the nearest-point update into a test
    // against Tol; the nearest point itself is not used.
    float bestSqr = tol * tol, nearX, nearY;
    return UpdateNearestOnSegment(bestSqr, nearX, nearY, StartPt.X, StartPt.Y, EndPt.X, EndPt.Y, p.X, p.Y)
               ? kConicPointNear
               : 0;
  }
  return ConicClassifyPoint(StartPt, CtrlPt, EndPt, Weight, GetImplicit(), p, tol);
}

bool TQRSegment::IsPointNear(const TPoint2D& p, float tol) const {
  return (ClassifyPoint(p, tol) & kConicPointNear) != 0;
}

bool TQRSegment::FitsPoints(std::span<const TPoint2D> pts, float tol) const {
  auto near = [&](const TPoint2D& p) {
    // A conic is tested against its arc here whatever its weight, whereas ClassifyPoint would fall
    // back to the chord for weights below 0.1.
    const int32_t bits =
        IsLine ? ClassifyPoint(p, tol) : ConicClassifyPoint(StartPt, CtrlPt, EndPt, Weight, GetImplicit(), p, tol);
    return (bits & kConicPointNear) != 0;
  };
  if (!IsLine && StartPt == EndPt) return false;
  // An empty set of points fits.
  return std::all_of(pts.begin(), pts.end(), near);
}

// Weights are not compared, so two conics with matching points count as the same even if they
// bulge differently. The same segment run backwards does not match.
bool TQRSegment::SameGeometry(const TQRSegment* other) const {
  constexpr float kSameDist = 10;
  if (!other || other->IsLine != IsLine) return false;
  return NearPoint(StartPt, other->StartPt, kSameDist) && NearPoint(EndPt, other->EndPt, kSameDist) &&
         (IsLine || NearPoint(CtrlPt, other->CtrlPt, kSameDist));
}

}  // namespace zn
