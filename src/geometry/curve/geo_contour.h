#pragma once
// TGeoContour: one contour of a geometric curve, the run of the curve's point
// array from a contour-start point up to the point before the next one.
//
// Segments: two consecutive on-curve points form a straight segment; a
// control point between two neighbours forms a conic from the previous
// point through it to the next. Neighbours wrap around in a closed contour,
// so a closed contour whose last point is a control point closes with a
// conic, and one whose last point is on-curve closes with a line back to its
// first point (the closing line).
//
// Parameters along a contour are K + F: K the index in the curve's point
// array of the point that keys the segment, F the fraction 0..1 along it. A
// straight segment is keyed by its end point, a conic by its control point,
// the closing line by the contour's first point.
//
// Measurements (bounds, hulls, lengths, areas) are filled by the owning curve
// whenever its points or its matrix change, so every query here only reads.
// Unless a name says Local, results are in world coordinates (the curve's
// points mapped through its matrix). A contour becomes invalid when its curve
// rebuilds its contours.
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "foundation/delegate.h"
#include "geometry/affine_matrix.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/curve/curve_point.h"
#include "geometry/matrix_obj.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

class TGeoCurve;
class IPathSink;

// The rectangle that bounds accumulate from; its union with any rectangle is
// that rectangle. Also the bounds of a curve without contours.
inline constexpr TRect2D kEmptyCurveBounds{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

// Maps P to Q; used to bend curves through non-affine maps (warps).
using TPointMapFunc = TDelegate<void(const TPoint2D& p, TPoint2D& q)>;

// One segment of a contour. A line has its control point at the chord
// midpoint and weight 0.
struct TContourSegment {
  int32_t Key = -1;
  bool IsConic = false;
  bool IsClosingLine = false;
  TPoint2D P0, P1, P2;
  float W = 0;

  TPoint2D PointAt(float t) const;
  // The derivative vector (not normalised).
  TPoint2D DerivAt(float t) const;
  // 0 for a line.
  float CurvatureAt(float t) const;
  // Arc length of [0, T].
  float LengthTo(float t) const;
  float Length() const { return LengthTo(1); }
};

class TGeoContour {
 public:
  TGeoContour(TGeoCurve* curve, int32_t firstIndex, int32_t lastIndex);

  // ---- Structure ----

  // The curve's Closed or the contour's own flag. Asserts that the contour
  // start point still carries the contour's own closed flag.
  bool IsClosed() const;
  // Closed, and the last point is on-curve.
  bool HasClosingLine() const;
  // The neighbour within the contour (wrapping when closed); -1 at an open end.
  int32_t GetPrevIndex(int32_t index) const;
  int32_t GetNextIndex(int32_t index) const;
  const TCurvePt* GetPointEntry(int32_t index) const;
  // The conic of control point Index (asserted), local. False, with all
  // points set to the control point and W 0, when a neighbour is missing.
  bool GetConic(int32_t index, TPoint2D& start, TPoint2D& control, TPoint2D& end, float& w) const;
  bool GetWorldConic(int32_t index, TPoint2D& start, TPoint2D& control, TPoint2D& end, float& w) const;
  // The segment keyed by Index (local / world); null when Index keys none.
  TQRSegmentPtr GetLocalSegment(int32_t index) const;
  TQRSegmentPtr GetSegment(int32_t index) const;
  // Key of the first (last) segment: FirstIndex (LastIndex) when it keys
  // one, else its neighbour inwards when that does, else -1.
  int32_t GetFirstSegmentIndex() const;
  int32_t GetLastSegmentIndex() const;
  // The segment keyed by Key in local coordinates, or mapped through M.
  bool GetKeySegment(int32_t key, const TAffineMatrix* m, TContourSegment& seg) const;
  // Calls Fn(const TContourSegment&) for every segment in key order, local or
  // mapped through M. With ClosingLast the closing line comes last instead
  // of first.
  template <class Fn>
  void ForEachSegment(const TAffineMatrix* m, bool closingLast, Fn&& fn) const;

  // ---- Segment and spline lists (new, the caller's) ----

  // Conics whose end derivative vanishes become lines; the closing line is
  // left out when its ends coincide.
  TQRSegmentList GetSegmentList() const;
  TQRSplineList GetSplineList() const;
  TQRSplineList GetLocalSplineList() const;
  // World pieces reduced by TQRReducer::ReduceMonotone.
  TQRSplineList GetReducedSplineList(float tol) const;
  // Local pieces reduced by TQRReducer::Reduce (Mode) or ReduceMonotone.
  TQRSplineList GetReducedLocalSplineList(bool mode, float tol) const;

  // ---- Measurements ----

  TRect2D GetBounds() const { return bounds_; }
  TRect2D GetLocalBounds() const { return localBounds_; }
  TRect2D GetHullBounds() const { return hullBounds_; }
  TRect2D GetLocalHullBounds() const { return localHullBounds_; }
  // Tight bounds of the local points mapped through M.
  TRect2D GetTransformedBounds(const TAffineMatrix& m) const;
  // Signed, positive for a contour that runs clockwise on screen (y down).
  float GetArea() const { return area_; }
  float GetLocalArea() const { return localArea_; }
  // World length including the closing line.
  float GetLength() const { return length_ + closingLength_; }
  // Lengths without the closing line.
  float GetSegmentsLength() const { return length_; }
  float GetLocalSegmentsLength() const { return localLength_; }
  // World length from the contour start to parameter T (the closing line,
  // keyed by FirstIndex, counts first).
  float GetLengthAt(float t) const;
  // The parameter at world length L; (last key) + 0.999 beyond the end,
  // FirstIndex for a contour without segments.
  float GetParamAtLength(float l) const;
  // Point and derivative vector at T. T at or beyond a last point that keys
  // no segment (it ends a conic) gives the end of the last segment; (0, 0)
  // for both when no segment fits.
  void GetPointAt(float t, TPoint2D& point, TPoint2D& tangent) const;
  float GetCurvatureAt(float t) const;
  // Where a path along the contour starts: the first segment, or for a
  // contour closed by its own flag the crossing of a vertical line through
  // its middle (mapped through Map) nearest to the line's top end.
  float GetStartParam(const IMatrix* map) const;

  // ---- Hit tests and searches (world) ----

  // The parameter of the crossing with the line A-B nearest to A, else of
  // the point nearest to A, else -1.
  float FindLineCrossing(const TPoint2D& a, const TPoint2D& b) const;
  // Improves a running search for the point nearest to P: True when a point
  // nearer than Sqrt(BestDistSqr) was found, then stored with its parameter.
  bool FindNearest(const TPoint2D& p, float& param, float& bestDistSqr, float& nearX, float& nearY) const;
  // Key of the first segment within Dist of P (the closing line tried
  // last), -1 when none.
  int32_t FindOutlineHit(const TPoint2D& p, float dist) const;
  // 0 outside the grown bounds, 3 on the outline (Radius > 0), 2 inside a
  // closed contour of a filled curve, else 1.
  int32_t HitTest(const TPoint2D& pt, float scale, float radius) const;
  // The x range where the contour meets the horizontal line at Y (the y
  // range at the vertical line at X); False when it does not.
  bool GetXRangeAtY(float y, float& xMin, float& xMax) const;
  bool GetYRangeAtX(float x, float& yMin, float& yMax) const;

  // ---- Output into other curves and paths ----

  // Dashes: Pattern holds dash and gap lengths alternately (world units,
  // none negative and at least one positive, else the assertion "Invalid
  // dash pattern"); each dash becomes an open contour of Target.
  void SplitByLengths(TGeoCurve& target, std::span<const float> pattern, float tol) const;
  // The contour forwards and then backwards as one closed contour of Target
  // (null ignored), each point mapped through Map.
  void AddForwardAndBack(TGeoCurve* target, const IMatrix* map) const;
  // One figure of world points (mapped through Map) with conics as cubics
  // within Flatness (a squared distance).
  void AddToGPPath(IPathSink& path, bool closeFigure, float flatness, const IMatrix* map) const;
  // As AddToGPPath; conics whose mapped control triangle misses Clip become
  // straight lines.
  void AddToGPPathClipped(IPathSink& path, bool closeFigure, float flatness, const TRect2D& clip,
                          const IMatrix* map) const;
  // The per-contour work of TGeoCurve::MakeQuadraticCopy, MakePolylineCopy
  // and MakeMappedCopy (local points mapped through Map).
  void AddQuadratic(TGeoCurve& target, const IMatrix* map, float tol) const;
  void AddFlattened(TGeoCurve& target, const IMatrix* map, float bendLimit) const;
  void AddMapped(TGeoCurve& target, const IMatrix* map, float tol, const TPointMapFunc& func) const;
  // Draws on a canvas in device pixels: lines between rounded points, and
  // the conics whose mapped hull meets Clip (device) as cubics of rounded
  // points. Map takes world to device.
  void Draw(IPathSink& canvas, const TRect2D& clip, const IMatrix* map) const;

  // Sets the smooth flag on the on-curve points next to a conic whose
  // tangent runs on within one degree; clears it everywhere else.
  void UpdateSmoothFlags();

  TGeoCurve* Curve;
  int32_t FirstIndex;
  int32_t LastIndex;
  // Index in the curve's contour list.
  int32_t ListIndex = -1;
  // The contour's own closed flag (flag 8 of its first point).
  bool Closed = false;

 private:
  friend class TGeoCurve;

  struct TMeasure;
  // A contour of Curve's points being built (Pts, the points not yet
  // committed), its own closed flag given.
  TGeoContour(TGeoCurve* curve, int32_t firstIndex, int32_t lastIndex, bool ownClosed)
      : Curve(curve), FirstIndex(firstIndex), LastIndex(lastIndex), Closed(ownClosed) {}
  int32_t PrevIn(int32_t index, bool closed) const {
    return index > FirstIndex ? index - 1 : (closed ? LastIndex : -1);
  }
  int32_t NextIn(int32_t index, bool closed) const {
    return index < LastIndex ? index + 1 : (closed ? FirstIndex : -1);
  }
  // The queries below read the curve's points; the build reads the points
  // it is adding (Pts), in the same way.
  bool SegmentAt(const TCurvePt* pts, int32_t key, bool closed, const TAffineMatrix* m, TContourSegment& seg) const;
  template <class Fn>
  void ForEachSegmentIn(const TCurvePt* pts, bool closed, const TAffineMatrix* m, bool closingLast, Fn&& fn) const;
  // The segment that parameter T falls on and the fraction along it.
  bool SegmentForParam(float t, TContourSegment& seg, float& f) const;
  void Measure(const TCurvePt* pts, bool closed, const TAffineMatrix* m, TMeasure& out) const;
  void SetSmoothFlags(TCurvePt* pts, bool closed) const;
  // Fill the local and world measurements (the world ones by copy when the
  // curve's matrix is the identity).
  void UpdateLocalCache();
  // Smooth flags and local measurements of a contour being built, from the
  // points being added; what UpdateSmoothFlags and UpdateLocalCache give
  // once they are committed, with Closed as the curve's.
  void UpdateLocalCacheAsBuilt(TCurvePt* pts, bool curveClosed);
  // The same for a contour without control points, in one walk; False,
  // with nothing stored, for one with some.
  bool MeasureCorners(TCurvePt* pts, bool closed);
  void StoreLocal(const TMeasure& m);
  void UpdateWorldCache();
  // UpdateWorldCache under the identity.
  void TakeLocalAsWorld();
  void AddPathFigure(IPathSink& path, bool closeFigure, float flatness, const TRect2D* clip, const IMatrix* map) const;
  const TCurvePt* Points() const;
  const TAffineMatrix& WorldMatrix() const;

  TRect2D bounds_ = kEmptyCurveBounds;
  TRect2D localBounds_ = kEmptyCurveBounds;
  TRect2D hullBounds_ = kEmptyCurveBounds;
  TRect2D localHullBounds_ = kEmptyCurveBounds;
  float localLength_ = 0;
  float length_ = 0;
  float localArea_ = 0;
  float area_ = 0;
  float closingLength_ = 0;
  float localClosingLength_ = 0;
};

template <class Fn>
void TGeoContour::ForEachSegment(const TAffineMatrix* m, bool closingLast, Fn&& fn) const {
  ForEachSegmentIn(Points(), IsClosed(), m, closingLast, std::forward<Fn>(fn));
}

template <class Fn>
void TGeoContour::ForEachSegmentIn(const TCurvePt* pts, bool closed, const TAffineMatrix* m, bool closingLast,
                                   Fn&& fn) const {
  // Fn may return False to stop the walk.
  auto call = [&fn](const TContourSegment& seg) {
    if constexpr (std::is_same_v<decltype(fn(seg)), bool>)
      return fn(seg);
    else {
      fn(seg);
      return true;
    }
  };
  TContourSegment seg, closing;
  bool hasClosing = false;
  for (int32_t k = FirstIndex; k <= LastIndex; ++k) {
    if (!SegmentAt(pts, k, closed, m, seg)) continue;
    if (closingLast && seg.IsClosingLine) {
      closing = seg;
      hasClosing = true;
      continue;
    }
    if (!call(seg)) return;
  }
  if (hasClosing) call(closing);
}

}  // namespace zn
