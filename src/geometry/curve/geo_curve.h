#pragma once
// TGeoCurve: the geometry that drawing, cutting, text, welding, effects,
// warps and fills exchange. An array of 12-byte points in local coordinates
// (TCurvePt), a placement matrix with its inverse, and the contours derived
// from the point array (TGeoContour; see geo_contour.h for the segment
// rules and the contour parameter).
//
// Building: points are added inside BeginUpdate(Tol) ... EndUpdate brackets
// that drop a point within Tol of the previous one, insert the midpoint
// between two consecutive control points, and end each contour; the
// outermost EndUpdate commits the points and rebuilds contours, smooth flags
// and every measurement.
//
// Caches: bounds, hulls, lengths and areas are complete whenever an
// operation that changes the points or the matrix returns (EndUpdate,
// SetMatrix, TransformPoints, AppendPoints outside a bracket,
// InvalidateCache). The points hash, which few curves are ever asked for, is
// computed on the first request after a change and kept in an atomic, so
// painter threads may still query a curve together while nobody changes it.
// Changes belong to one thread.
//
// Every curve, list or copy returned is new and the caller's.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/data/shared_obj.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/conic/qr_spline.h"
#include "geometry/curve/curve_point.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/curve/geo_curve_header.h"
#include "geometry/curve/path_sink.h"
#include "geometry/matrix_obj.h"
#include "geometry/segment/qr_segment.h"
#include "geometry/spline/bezier_utils.h"

namespace zn {

class TGeoCurve;
using TGeoCurvePtr = std::unique_ptr<TGeoCurve>;

class TGeoCurve {
 public:
  // ---- Construction, copies and storage ----

  // Empty, Filled and Closed, with Matrix (null = identity) and its inverse.
  explicit TGeoCurve(const TAffineMatrix* matrix = nullptr);
  ~TGeoCurve();
  TGeoCurve(const TGeoCurve&) = delete;
  TGeoCurve& operator=(const TGeoCurve&) = delete;

  static TGeoCurvePtr Create(const TAffineMatrix* matrix = nullptr);
  // Identity-matrix curve of Source's local points mapped through Map (null
  // = identity), flags and weights unchanged; Color, FillStyle, Filled,
  // Closed, Tag and Tag2 copied.
  static TGeoCurvePtr CreateTransformed(const TGeoCurve& source, const IMatrix* map);
  // Takes Points, Filled, Closed, Color, Tag, Tag2 and Matrix from the
  // header (PointCount is not consulted); smooth flags stay as stored.
  static TGeoCurvePtr CreateFromHeader(const TGeoCurveHeader& header, TCurvePtArray points);
  void SaveHeader(TGeoCurveHeader& header, TCurvePtArray& points) const;

  // Same matrix, Filled, Closed, Color, FillStyle, tags and points
  // (DoubledBack is not copied).
  TGeoCurvePtr Clone() const;
  // Identity matrix, world points; Filled and Closed copied.
  TGeoCurvePtr MakeWorldCopy() const;
  // Every contour traversed backwards; same matrix, Filled, Closed, Color,
  // FillStyle and Tag.
  TGeoCurvePtr MakeReversedCopy() const;
  // Identity-matrix curve of local points mapped through Map whose conics
  // are all plain quadratics (weight 1) within Tol of the originals.
  TGeoCurvePtr MakeQuadraticCopy(const IMatrix* map, float tol) const;
  // Identity-matrix curve of straight lines: conics are halved while their
  // legs turn by BendLimit (radians) or more.
  TGeoCurvePtr MakePolylineCopy(const IMatrix* map, float bendLimit) const;
  // Identity-matrix curve of local points mapped through Map and then Func,
  // conics refitted within Tol; Filled stays True.
  TGeoCurvePtr MakeMappedCopy(const IMatrix* map, float tol, const TPointMapFunc& func) const;
  // Same matrix, every contour refitted with fewer conics within Tol (world).
  TGeoCurvePtr MakeReducedCopy(float tol) const;
  // The same in local coordinates, within RelTol times the diagonal of each
  // contour's local bounds (Mode: see GetReducedLocalSplineList).
  TGeoCurvePtr MakeReducedCopyRel(bool mode, float relTol) const;
  // Appends Other's raw points, each mapped through M when given. Inside a
  // bracket the commit rebuilds the contours; outside one they are rebuilt
  // at once.
  void AppendPoints(const TGeoCurve& other, const TAffineMatrix* m);
  // What AppendPoints(Other, null) gives, with Other's contours and their
  // measurements taken over instead of measured again: for results built
  // in parts. Both curves have the identity matrix and no open bracket.
  void AppendMeasured(const TGeoCurve& other);

  // ---- Build bracket (the Add operations assert an open bracket) ----

  void BeginUpdate(float tol);
  // BeginUpdate for a curve without points that is built contour after
  // contour, with room for Points points and Contours contours: each
  // contour is measured as it ends, while its points are at hand, instead
  // of by the commit's passes over all of them. The commit measures the
  // curve itself, to the same figures, when Closed changed in the bracket
  // or points were appended to the curve in it.
  void BeginMeasuredUpdate(float tol, size_t points, size_t contours);
  void EndUpdate();
  void EndContour(bool closed);
  void AddPoint(const TPoint2D& p);
  void AddSmoothPoint(const TPoint2D& p);
  void AddControlPoint(const TPoint2D& p, float w);
  void AddConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w);
  void AddWorldPoint(const TPoint2D& p);
  void AddWorldControlPoint(const TPoint2D& p, float w);
  void AddWorldConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w);
  // AddWorldConic of a conic whose arc length (world units) the caller
  // knows, such as a piece of a circle: the commit takes it instead of
  // integrating along the conic. Under a matrix other than the identity it
  // is no local length, and the conic is measured.
  void AddWorldConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w,
                     float knownLength);
  // Room for Count more points in the open bracket.
  void ReservePoints(size_t count);
  // Null ignored.
  void AddSpline(const TQRSpline* s);
  void AddWorldSpline(const TQRSpline* s);
  void AddSplineList(const TQRSplineList& list, bool asContour, bool closed);
  void AddWorldSplineList(const TQRSplineList& list, bool asContour, bool closed);
  void AddWorldSegmentList(const TQRSegmentList& list, bool asContour, bool closed);
  // C's points as a new contour, flags and weights unchanged, mapped through
  // Map when given; no merge test.
  void AddContour(const TGeoContour& c, const IMatrix* map);
  void AddCurve(const TGeoCurve* other, const IMatrix* map);
  // C's points taken as local points of this curve and moved by M in world
  // space.
  void AddContourMapped(const TGeoContour& c, const IMatrix* m);
  void AddCurveMapped(const TGeoCurve* other, const IMatrix* m);
  void AddRect(const TRect2D& r);
  void AddWorldRect(const TRect2D& r);
  void AddCircle(const TPoint2D& centre, float radius);
  void AddCubicBezier(const TCubicBezier& b, float tol);
  // Appends the path's figures (null ignored); cubics become conics within
  // a thousandth of the path's diagonal. The last figure stays open in the
  // bracket.
  void AddGPPath(const IPathSource* path);

  // ---- Matrix and coordinates ----

  const TAffineMatrix& GetMatrix() const { return matrix_; }
  const TAffineMatrix& GetInvMatrix() const { return invMatrix_; }
  // Nothing when M equals the matrix; else stores M and its inverse and
  // recomputes the world measurements.
  void SetMatrix(const TAffineMatrix& m);
  // Maps every stored point through M; contours stay, measurements are
  // recomputed.
  void TransformPoints(const TAffineMatrix& m);
  TPoint2D LocalToWorld(const TPoint2D& p) const;
  TPoint2D WorldToLocal(const TPoint2D& p) const;
  TPoint2D GetWorldPoint(int32_t index) const;
  float WorldToLocalLength(float l) const;
  // Recompute the world measurements (after a matrix change) or all
  // measurements and the hash (after points were changed in place through
  // GetPointEntry).
  void InvalidateWorldCache();
  void InvalidateCache();

  // ---- Queries ----

  int32_t GetPointCount() const { return static_cast<int32_t>(points_.size()); }
  const TCurvePt* GetPointEntry(int32_t index) const;
  // For changes in place; InvalidateCache afterwards.
  TCurvePt* GetPointEntry(int32_t index);
  const TCurvePtArray& GetPoints() const { return points_; }
  int32_t GetContourCount() const { return static_cast<int32_t>(contours_.size()); }
  // Null when Index is out of range.
  const TGeoContour* GetContour(int32_t index) const;
  TRect2D GetBounds() const { return bounds_; }
  TRect2D GetHullBounds() const { return hullBounds_; }
  TRect2D GetLocalBounds() const { return localBounds_; }
  TRect2D GetLocalHullBounds() const { return localHullBounds_; }
  // Tight bounds of the curve mapped through Matrix and then M.
  TRect2D GetTransformedBounds(const TAffineMatrix& m) const;
  // Sum of the contours' signed world areas.
  float GetArea() const;
  // 32-bit FNV-1a over the stored bytes of the point array.
  uint32_t GetPointsHash() const;
  // 0 outside, 1 near, 2 inside (an odd number of contours says so), 3 on
  // the outline within Radius * Scale.
  int32_t HitTest(const TPoint2D& pt, float scale, float radius) const;
  // Param -1 and Near (0, 0) unless a point nearer than Sqrt(BestDistSqr)
  // is found.
  bool FindNearest(const TPoint2D& p, float& param, float& bestDistSqr, float& nearX, float& nearY) const;
  bool GetXRangeAtY(float y, float& xMin, float& xMax) const;
  bool GetYRangeAtX(float x, float& yMin, float& yMax) const;
  bool IsUpdating() const { return updates_ > 0; }

  // Holders of a TSharedGeo; each returns the new count.
  int32_t GetShareCount() const { return shareCount_.load(std::memory_order_relaxed); }
  int32_t IncShareCount() { return shareCount_.fetch_add(1, std::memory_order_acq_rel) + 1; }
  int32_t DecShareCount() { return shareCount_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

  // ---- Output ----

  // All contours (winding fill), a figure closed when its contour is closed.
  void MakePath(IPathSink& path, const IMatrix* map, float flatness) const;
  // MakePath when Closed is set, else only the closed contours; AllClosed
  // False when any contour is open.
  void MakeFillPath(IPathSink& path, bool& allClosed, const IMatrix* map, float flatness) const;
  // All contours (or the closed ones), conics whose mapped control triangle
  // misses Clip as straight lines; figures closed when Closed is set.
  void MakeGPPathClipped(IPathSink& path, const TRect2D& clip, bool closedOnly, float flatness,
                         const IMatrix* map) const;
  // Draws on a canvas: Clip in world units, Map from world to device.
  void Draw(IPathSink& canvas, const TRect2D& clip, const IMatrix* map) const;

  // The curve is an area (hit tests may report inside).
  bool Filled = true;
  // Every contour counts as closed, whatever its own flag.
  bool Closed = true;
  // Fill reference of the source object; carried, not interpreted.
  uint32_t Color = 0;
  // Shared copy of the source object's fill style; may be null.
  TRef<ISharedObj> FillStyle;
  // The contours trace open paths forward and back (AddForwardAndBack).
  bool DoubledBack = false;
  int32_t Tag = 0;
  int32_t Tag2 = 0;

 private:
  friend class TGeoContour;

  TGeoCurvePtr MakeEmptyCopy(const TAffineMatrix* matrix) const;
  void AppendPending(const TCurvePt& pt);
  // AddConic; the index of the control point in the pending points, or -1
  // when the conic went in as a line.
  int32_t AppendConic(const TPoint2D& start, const TPoint2D& control, const TPoint2D& end, float w);
  // The known length of the conic keyed by the control point at Index,
  // while the points just committed are measured; else null.
  const float* FindKnownLength(int32_t index) const;
  void AddMappedContour(const TGeoContour& c, const TAffineMatrix* m);
  // A line adds its two end points, a conic AddConic; with
  // LineBelowMinWeight a weight below 0.01 counts as a line too.
  void AddSplinePiece(const TQRSpline& s, const TAffineMatrix* m, bool lineBelowMinWeight);
  void AddSplines(const TQRSplineList& list, const TAffineMatrix* m, bool asContour, bool closed);
  void Commit();
  // The smooth flags and local measurements of the contour just ended, from
  // the pending points, for the commit to take over.
  void MeasureEndedContour(bool closed);
  // Takes the contours measured as they ended; the world measurements and
  // bounds are made as Rebuild makes them.
  void TakeMeasured();
  // Contours, smooth flags (when asked) and all measurements from the points.
  void Rebuild(bool smoothFlags);
  void BuildContours();
  // The bounds of the contours from From on united with those of the ones
  // before, which are kept (all of them afresh for From 0).
  void UpdateBounds(size_t from = 0);
  // Forgets the points hash; the next GetPointsHash computes it.
  void ForgetHash() { pointsHash_.store(0, std::memory_order_relaxed); }

  std::atomic<int32_t> shareCount_{0};
  TAffineMatrix matrix_;
  TAffineMatrix invMatrix_;
  // Matrix is the identity: points map onto themselves.
  bool identity_ = true;
  bool builtValid_ = true;
  TRect2D localBounds_ = kEmptyCurveBounds;
  TRect2D bounds_ = kEmptyCurveBounds;
  TRect2D localHullBounds_ = kEmptyCurveBounds;
  TRect2D hullBounds_ = kEmptyCurveBounds;
  // The points hash with kHashKnown set, or 0 while it is not computed.
  static constexpr uint64_t kHashKnown = uint64_t{1} << 32;
  mutable std::atomic<uint64_t> pointsHash_{0};
  TCurvePtArray points_;
  TCurvePtArray pending_;
  // Conics added with their lengths, by their control point's index: into
  // pending_ while the bracket is open, into points_ during the commit's
  // rebuild; empty otherwise.
  struct TKnownConic {
    int32_t Index;
    float Length;
  };
  std::vector<TKnownConic> knownConics_;
  std::vector<TGeoContour> contours_;
  // The contours of a measured bracket, measured with Closed as
  // measuredClosed_ and, when the matrix was the identity then
  // (measuredIdentity_), given their world measurements and united into
  // the curve's bounds as UpdateBounds unites them, in the same order.
  bool measuring_ = false;
  bool measuredClosed_ = true;
  bool measuredIdentity_ = true;
  TRect2D measuredBounds_ = kEmptyCurveBounds;
  TRect2D measuredHullBounds_ = kEmptyCurveBounds;
  std::vector<TGeoContour> measured_;
  int32_t curStart_ = -1;
  int32_t updates_ = 0;
  TPoint2D lastPoint_;
  float tolerance_ = 0;
  float tolerance2_ = 0;
};

}  // namespace zn
