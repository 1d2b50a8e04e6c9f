// TGeoContour: structure, segments, segment and spline lists, smooth flags and
// the measurements. Queries live in geo_contour_query.cpp, output and
// conversions in geo_contour_output.cpp.
#include "geometry/curve/geo_contour.h"

#include <cmath>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/conic/qr_reducer.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// ---- TContourSegment ---------------------------------------------------------------

TPoint2D TContourSegment::PointAt(float t) const { return IsConic ? ConicPoint(P0, P1, P2, t, W) : VecLerp(P0, P2, t); }

TPoint2D TContourSegment::DerivAt(float t) const { return IsConic ? ConicDeriv(P0, P1, P2, t, W) : VecSub(P2, P0); }

float TContourSegment::CurvatureAt(float t) const { return IsConic ? ConicCurvature(P0, P1, P2, t, W) : 0.0f; }

float TContourSegment::LengthTo(float t) const {
  // A line runs at constant speed, so its length grows in proportion to T; a conic does not and
  // has to be measured.
  return IsConic ? ConicLength(P0, P1, P2, 0, t, W) : t * VecLength(VecSub(P2, P0));
}

// ---- Structure ----------------------------------------------------------------------

TGeoContour::TGeoContour(TGeoCurve* curve, int32_t firstIndex, int32_t lastIndex)
    : Curve(curve), FirstIndex(firstIndex), LastIndex(lastIndex) {
  // Reads the curve's point array, so the points must be in place before the contour is built.
  Closed = (Points()[firstIndex].Flags & kCurvePtClosed) != 0;
}

// Fetched from the curve at each call instead of being kept, because the vector may move its
// storage when it grows. A pointer taken from here is stale after that.
const TCurvePt* TGeoContour::Points() const { return Curve->points_.data(); }

const TAffineMatrix& TGeoContour::WorldMatrix() const { return Curve->matrix_; }

// Either the curve as a whole or this contour alone can be closed. Closed mirrors the flag on the
// first point, so code that changes one has to change the other.
bool TGeoContour::IsClosed() const {
  ZN_ASSERT(((Points()[FirstIndex].Flags & kCurvePtClosed) != 0) == Closed);
  return Curve->Closed || Closed;
}

// When the last point is a control point, the contour closes with the conic keyed by that point,
// which ends at the first point, and there is no line to add.
bool TGeoContour::HasClosingLine() const { return IsClosed() && !Points()[LastIndex].IsControl(); }

int32_t TGeoContour::GetPrevIndex(int32_t index) const { return PrevIn(index, IsClosed()); }

int32_t TGeoContour::GetNextIndex(int32_t index) const { return NextIn(index, IsClosed()); }

const TCurvePt* TGeoContour::GetPointEntry(int32_t index) const { return Curve->GetPointEntry(index); }

// Index must be a control point. If it lacks a neighbour, as at the end of an open contour, all
// three points collapse onto it with weight 0 and the result is false.
bool TGeoContour::GetConic(int32_t index, TPoint2D& start, TPoint2D& control, TPoint2D& end, float& w) const {
  const TCurvePt& pt = *GetPointEntry(index);
  ZN_ASSERT(pt.IsControl());
  const bool closed = IsClosed();
  const int32_t prev = PrevIn(index, closed);
  const int32_t next = NextIn(index, closed);
  control = pt.Pt();
  if (prev < 0 || next < 0) {
    start = end = control;
    w = 0;
    return false;
  }
  start = Points()[prev].Pt();
  end = Points()[next].Pt();
  w = pt.GetWeight();
  return true;
}

bool TGeoContour::GetWorldConic(int32_t index, TPoint2D& start, TPoint2D& control, TPoint2D& end, float& w) const {
  const bool found = GetConic(index, start, control, end, w);
  const TAffineMatrix& m = WorldMatrix();
  start = AffineTransformPt(m, start);
  control = AffineTransformPt(m, control);
  end = AffineTransformPt(m, end);
  return found;
}

// A control point keys the conic between its neighbours; an on-curve point keys the line that ends
// at it, provided the point before is on-curve too. In a closed contour of on, control, on, on (0
// to 3), key 0 is the closing line from 3, key 1 the conic 0-1-2, key 2 nothing and key 3 the line
// from 2. On false only Key has been set, so the other fields must not be read. A null M gives
// local coordinates.
bool TGeoContour::SegmentAt(const TCurvePt* pts, int32_t key, bool closed, const TAffineMatrix* m,
                            TContourSegment& seg) const {
  const int32_t prev = PrevIn(key, closed);
  auto at = [pts, m](int32_t i) { return m ? AffineTransformPt(*m, pts[i].Pt()) : pts[i].Pt(); };
  seg.Key = key;
  if (pts[key].IsControl()) {
    const int32_t next = NextIn(key, closed);
    if (prev < 0 || next < 0) return false;
    seg.IsConic = true;
    seg.IsClosingLine = false;
    seg.P0 = at(prev);
    seg.P1 = at(key);
    seg.P2 = at(next);
    seg.W = pts[key].GetWeight();
    return true;
  }
  if (prev < 0 || pts[prev].IsControl()) return false;
  seg.IsConic = false;
  // Only by wrapping around from the last point can a line end at the first one.
  seg.IsClosingLine = key == FirstIndex;
  seg.P0 = at(prev);
  seg.P2 = at(key);
  // Midpoint and weight 0 are the form TQRSpline uses for a line, so MakeSpline can pass the
  // fields on without a case for lines.
  seg.P1 = VecLerp(seg.P0, seg.P2, 0.5f);
  seg.W = 0;
  return true;
}

bool TGeoContour::GetKeySegment(int32_t key, const TAffineMatrix* m, TContourSegment& seg) const {
  // The curve's contours share one point array, so a key outside this range could read a point of
  // another contour. The first and last index searches rely on this check when they step one key
  // inward.
  if (key < FirstIndex || key > LastIndex) return false;
  return SegmentAt(Points(), key, IsClosed(), m, seg);
}

namespace {

TQRSegmentPtr MakeQRSegment(const TContourSegment& seg) {
  if (seg.IsConic) return TQRSegment::CreateConic(seg.P0, seg.P1, seg.P2, 0, seg.W);
  return TQRSegment::CreateLine(seg.P0, seg.P2, 0);
}

TQRSpline MakeSpline(const TContourSegment& seg) { return TQRSpline(seg.P0, seg.P1, seg.P2, seg.W); }

}  // namespace

TQRSegmentPtr TGeoContour::GetLocalSegment(int32_t index) const {
  TContourSegment seg;
  return GetKeySegment(index, nullptr, seg) ? MakeQRSegment(seg) : nullptr;
}

TQRSegmentPtr TGeoContour::GetSegment(int32_t index) const {
  TContourSegment seg;
  return GetKeySegment(index, &WorldMatrix(), seg) ? MakeQRSegment(seg) : nullptr;
}

// The first point normally keys a segment only when a closing line ends there; otherwise the next
// key starts the contour. A single point in an open contour gives -1.
int32_t TGeoContour::GetFirstSegmentIndex() const {
  TContourSegment seg;
  if (GetKeySegment(FirstIndex, nullptr, seg)) return FirstIndex;
  if (GetKeySegment(FirstIndex + 1, nullptr, seg)) return FirstIndex + 1;
  return -1;
}

// If the last point is the end of a conic, it keys nothing itself and the control point before it
// is the answer.
int32_t TGeoContour::GetLastSegmentIndex() const {
  TContourSegment seg;
  if (GetKeySegment(LastIndex, nullptr, seg)) return LastIndex;
  if (GetKeySegment(LastIndex - 1, nullptr, seg)) return LastIndex - 1;
  return -1;
}

// ---- Segment and spline lists -----------------------------------------------------------

TQRSegmentList TGeoContour::GetSegmentList() const {
  TQRSegmentList list;
  ForEachSegment(&WorldMatrix(), true, [&](const TContourSegment& seg) {
    // A closed contour whose last point repeats the first would otherwise yield a closing line of
    // no length. The test is exact, and other lines of no length stay in the list.
    if (seg.IsClosingLine && seg.P0 == seg.P2) return;
    if (seg.IsConic) {
      // A conic that starts or ends with no speed has no tangent there;
      // the segment code needs one.
      const TPoint2D d0 = ConicDeriv(seg.P0, seg.P1, seg.P2, 0, seg.W);
      const TPoint2D d1 = ConicDeriv(seg.P0, seg.P1, seg.P2, 1, seg.W);
      // The dot products are squared speeds. A control point lying on the start gives zero speed
      // at 0, and weight 0 gives it at both ends.
      if (AlmostZero(VecDot(d0, d0)) || AlmostZero(VecDot(d1, d1))) {
        list.push_back(TQRSegment::CreateLine(seg.P0, seg.P2, 0));
        return;
      }
    }
    list.push_back(MakeQRSegment(seg));
  });
  return list;
}

namespace {

// No test for missing end tangents is needed here, unlike in GetSegmentList: the TQRSpline
// constructor itself makes a line of a piece with a tiny weight or a control point on one end.
TQRSplineList SplinesOf(const TGeoContour& c, const TAffineMatrix* m) {
  TQRSplineList list;
  c.ForEachSegment(m, true, [&](const TContourSegment& seg) {
    if (seg.IsClosingLine && seg.P0 == seg.P2) return;
    list.push_back(MakeSpline(seg));
  });
  return list;
}

}  // namespace

TQRSplineList TGeoContour::GetSplineList() const { return SplinesOf(*this, &WorldMatrix()); }

TQRSplineList TGeoContour::GetLocalSplineList() const { return SplinesOf(*this, nullptr); }

TQRSplineList TGeoContour::GetReducedSplineList(float tol) const {
  TQRReducer reducer;
  return reducer.ReduceMonotone(GetSplineList(), tol);
}

TQRSplineList TGeoContour::GetReducedLocalSplineList(bool mode, float tol) const {
  TQRReducer reducer;
  const TQRSplineList local = GetLocalSplineList();
  return mode ? reducer.Reduce(local, tol) : reducer.ReduceMonotone(local, tol);
}

// ---- Smooth flags ------------------------------------------------------------------------

void TGeoContour::UpdateSmoothFlags() { SetSmoothFlags(Curve->points_.data(), IsClosed()); }

void TGeoContour::SetSmoothFlags(TCurvePt* pts, bool closed) const {
  // Squared cosine of one degree.
  constexpr float kSameDirectionCosSqr = 0.9996954f;
  // All flags are cleared before any is set, since the loop below also marks the point after each
  // control point; clearing inside that loop would wipe marks just made.
  for (int32_t k = FirstIndex; k <= LastIndex; ++k) pts[k].Flags &= static_cast<uint8_t>(~kCurvePtSmooth);
  auto runsOn = [pts](int32_t a, int32_t b, int32_t c) {
    return VecSameDirection(VecSub(pts[b].Pt(), pts[a].Pt()), VecSub(pts[c].Pt(), pts[b].Pt()), kSameDirectionCosSqr);
  };
  // Only the neighbours of control points are tested, so a joint between two lines never becomes
  // smooth, even when the lines are in one direction. With E (0,0), D (10,0) and C (20,0) both
  // steps are (10,0) and D is marked.
  for (int32_t c = FirstIndex; c <= LastIndex; ++c) {
    if (!pts[c].IsControl()) continue;
    const int32_t d = PrevIn(c, closed);
    const int32_t e = d >= 0 ? PrevIn(d, closed) : -1;
    if (d >= 0 && e >= 0 && runsOn(e, d, c)) pts[d].Flags |= kCurvePtSmooth;
    const int32_t f = NextIn(c, closed);
    const int32_t g = f >= 0 ? NextIn(f, closed) : -1;
    if (f >= 0 && g >= 0 && runsOn(c, f, g)) pts[f].Flags |= kCurvePtSmooth;
  }
}

// ---- Measurements ---------------------------------------------------------------------------

struct TGeoContour::TMeasure {
  TRect2D Bounds = kEmptyCurveBounds;
  TRect2D HullBounds = kEmptyCurveBounds;
  // Leaves out the closing line, which is kept apart in ClosingLength, but includes a closing
  // conic. Area counts both.
  double Length = 0;
  double Area = 0;
  float ClosingLength = 0;
};

void TGeoContour::Measure(const TCurvePt* pts, bool closed, const TAffineMatrix* m, TMeasure& out) const {
  out = TMeasure{};
  // The hull holds every point, control points too: also a control point
  // that keys no conic, or one that a damaged point array puts at the start
  // of a conic, so that the hull always holds the tight bounds.
  bool curved = false;
  for (int32_t k = FirstIndex; k <= LastIndex; ++k) {
    const TPoint2D p = m ? AffineTransformPt(*m, pts[k].Pt()) : pts[k].Pt();
    out.HullBounds = RectIncludePt(out.HullBounds, p);
    // On-curve points settle the tight bounds for lines at once; only conics can widen them later.
    if (pts[k].IsControl())
      curved = true;
    else
      out.Bounds = RectIncludePt(out.Bounds, p);
  }
  // Straight pieces in local coordinates (the outlines that welds and
  // traces give): the sums of the walk below, in its order, straight from
  // the points.
  auto addLine = [&out](const TPoint2D& from, const TPoint2D& to, bool closing) {
    out.Area += EdgeArea(from, to);
    const float chord = VecLength(VecSub(to, from));
    if (closing)
      out.ClosingLength = chord;
    else
      out.Length += chord;
  };
  if (!m && !curved) {
    if (closed) addLine(pts[LastIndex].Pt(), pts[FirstIndex].Pt(), true);
    for (int32_t k = FirstIndex + 1; k <= LastIndex; ++k) addLine(pts[k - 1].Pt(), pts[k].Pt(), false);
    return;
  }
  ForEachSegmentIn(pts, closed, m, false, [this, m, &out, &addLine](const TContourSegment& seg) {
    if (seg.IsConic) {
      // A conic of positive weight stays inside the triangle of its three
      // points: with the control point inside the bounds so far it cannot
      // widen them (the joins of outlines mostly lie inside).
      const TRect2D& r = out.Bounds;
      const bool inside = seg.W > 0 && seg.P1.X >= r.Left && seg.P1.X <= r.Right && seg.P1.Y >= r.Top &&
                          seg.P1.Y <= r.Bottom;
      // With bounds 0 to 10 on both axes, a control point at (5,5) skips this call, while one at
      // (5,-4) lies above Top and needs it.
      if (!inside) out.Bounds = RectUnion(out.Bounds, ConicBounds(seg.P0, seg.P1, seg.P2, seg.W));
      // The builder may have handed in the local length.
      const float* known = m ? nullptr : Curve->FindKnownLength(seg.Key);
      // A known length holds for local coordinates only; a matrix that doubles the size would
      // double it, so mapped conics are measured anew.
      out.Length += known ? *known : ConicLength(seg.P0, seg.P1, seg.P2, 0, 1, seg.W);
      out.Area += ConicArea(seg.P0, seg.P1, seg.P2, seg.W);
      return;
    }
    addLine(seg.P0, seg.P2, seg.IsClosingLine);
  });
}

void TGeoContour::UpdateLocalCache() {
  TMeasure m;
  Measure(Points(), IsClosed(), nullptr, m);
  StoreLocal(m);
}

// Returns false at the first control point with nothing stored. Some smooth flags may be cleared
// by then, which does no harm because the caller goes on to SetSmoothFlags. For the closed
// triangle (0,0), (3,0), (3,4) the closing length is 5 and the length 3 + 4 = 7.
bool TGeoContour::MeasureCorners(TCurvePt* pts, bool closed) {
  // The sums of Measure's walk along straight pieces, in its order, and
  // the bounds, which equal the hull where no point is a control point,
  // taken once; the smooth flags cleared in the same walk.
  TMeasure m;
  const TPoint2D last = pts[LastIndex].Pt();
  if (closed) {
    const TPoint2D first = pts[FirstIndex].Pt();
    m.Area += EdgeArea(last, first);
    m.ClosingLength = VecLength(VecSub(first, last));
  }
  TPoint2D before = last;
  for (int32_t k = FirstIndex; k <= LastIndex; ++k) {
    TCurvePt& pt = pts[k];
    if (pt.IsControl()) return false;
    pt.Flags &= static_cast<uint8_t>(~kCurvePtSmooth);
    const TPoint2D p = pt.Pt();
    m.HullBounds = RectIncludePt(m.HullBounds, p);
    // The edge into the first point is the closing one and was counted above, if there is one.
    if (k > FirstIndex) {
      m.Area += EdgeArea(before, p);
      m.Length += VecLength(VecSub(p, before));
    }
    before = p;
  }
  m.Bounds = m.HullBounds;
  StoreLocal(m);
  return true;
}

// Tries the single walk for contours without control points first, as that settles flags and
// measures together. Otherwise the flags and the measures each take their own pass.
void TGeoContour::UpdateLocalCacheAsBuilt(TCurvePt* pts, bool curveClosed) {
  const bool closed = curveClosed || Closed;
  if (MeasureCorners(pts, closed)) return;
  SetSmoothFlags(pts, closed);
  TMeasure m;
  Measure(pts, closed, nullptr, m);
  StoreLocal(m);
}

// The sums run in double and are narrowed once here, so many short pieces do not each add a float
// rounding error.
void TGeoContour::StoreLocal(const TMeasure& m) {
  localBounds_ = m.Bounds;
  localHullBounds_ = m.HullBounds;
  localLength_ = static_cast<float>(m.Length);
  localArea_ = static_cast<float>(m.Area);
  localClosingLength_ = m.ClosingLength;
}

void TGeoContour::TakeLocalAsWorld() {
  bounds_ = localBounds_;
  hullBounds_ = localHullBounds_;
  length_ = localLength_;
  area_ = localArea_;
  closingLength_ = localClosingLength_;
}

// With an identity matrix this copies the local cache, which must therefore be up to date first.
// Any other matrix is measured from the points again: a stretch along x alone changes each piece's
// length differently, and the box of a turned contour cannot be had from its local box.
void TGeoContour::UpdateWorldCache() {
  if (WorldMatrix() == TAffineMatrix{}) {
    // The identity maps every point onto itself.
    TakeLocalAsWorld();
    return;
  }
  TMeasure m;
  Measure(Points(), IsClosed(), &WorldMatrix(), m);
  bounds_ = m.Bounds;
  hullBounds_ = m.HullBounds;
  length_ = static_cast<float>(m.Length);
  area_ = static_cast<float>(m.Area);
  closingLength_ = m.ClosingLength;
}

// M is applied to the local points and takes the place of the curve's own matrix, so a caller that
// wants both must pass them combined. The cached bounds are neither used nor changed.
TRect2D TGeoContour::GetTransformedBounds(const TAffineMatrix& m) const {
  TRect2D r = kEmptyCurveBounds;
  const TCurvePt* pts = Points();
  for (int32_t k = FirstIndex; k <= LastIndex; ++k)
    if (!pts[k].IsControl()) r = RectIncludePt(r, AffineTransformPt(m, pts[k].Pt()));
  ForEachSegment(&m, false, [&r](const TContourSegment& seg) {
    if (seg.IsConic) r = RectUnion(r, ConicBounds(seg.P0, seg.P1, seg.P2, seg.W));
  });
  return r;
}

}  // namespace zn
