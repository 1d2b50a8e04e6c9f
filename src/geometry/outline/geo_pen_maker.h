#pragma once
// TGeoPenMaker: the closed outline of the stroke of one contour of a
// geometric curve: a ring for a closed contour, a band with butt ends for an
// open one, optionally cut into dashes, and end-cap shapes placed at the
// ends of open contours. Fill styles build their outline curves with it.
//
// The offsets are computed by TSegWelder in the 2^24 grid laid over the
// contour's control hull grown by its larger extent on every side. Open
// polylines stroked with round joins take a quicker route to the same
// outline (TPolylineOutline) wherever their corners allow.
//
// A stroke that cannot be built (the offsetting fails, gives nothing or
// gives non-finite points, or the dash pattern is invalid) is never dropped
// silently: the failure is written to the debug log under "Outline" and
// counted, so the object, the user interface or a cut job can warn that an
// outline is missing or incomplete. A contour whose offset fails adds
// nothing; an invalid dash pattern strokes solid.
#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/curve/geo_curve.h"
#include "geometry/outline/pen_params.h"
#include "geometry/outline/polyline_outline.h"
#include "geometry/outline/seg_welder.h"

namespace zn {

class TGeoPenMaker {
 public:
  // Below this fraction of the contour's extent a pen draws no dashes.
  static constexpr float kDefaultMinRelWidth = 0.0005f;

  // A new identity-matrix curve holding the stroke outline of C, or null for
  // a contour without extent. Sets Pen, Tolerance and GridRect.
  TGeoCurvePtr MakeOutline(const TGeoContour& c, const TPenParams& pen, float tol);
  // Adds the ring of a closed contour to Result (inside Result's open build
  // bracket) as two closed contours of opposite orientation; Align as in
  // TPenParams.
  void OutlineClosed(const TGeoContour& c, TGeoCurve& result, int32_t align);
  // OutlineSegments of C's world segments.
  void OutlineOpen(const TGeoContour& c, TGeoCurve& result);
  // Adds the closed outline of the open chain Segs (world units) to Result.
  void OutlineSegments(TQRSegmentList segs, TGeoCurve& result);
  // Appends the cap shapes (either may be null) at the ends of C: scaled by
  // 0.75 HalfWidth, the start cap turned to point backwards along the start
  // tangent, the end cap forwards along the end tangent.
  void AddEndCaps(const TGeoContour& c, TGeoCurve& result, const TGeoCurve* startCap, const TGeoCurve* endCap,
                  const TPenParams& pen, float tol);

  // Strokes (contours or dashes) that could not be built since this maker
  // was created or ClearFailures.
  int32_t GetFailureCount() const { return failures_; }
  bool HasFailures() const { return failures_ > 0; }
  void ClearFailures() { failures_ = 0; }

  // The pen of the current call.
  TPenParams Pen;
  // World tolerance of the current call.
  float Tolerance = 0;
  // The grid's rectangle in world units.
  TRect2D GridRect;
  // False: TSegWelder::Offset; True: TSegWelder::OffsetAlt (sketched input)
  // for offsets of at least the tolerance.
  bool OffsetMode = false;
  float MinRelWidth = kDefaultMinRelWidth;

 private:
  // The offset distance and tolerance of an open stroke, grid units.
  struct TOpenOffsets {
    float Dist;
    float Tol;
  };

  // The dash pattern of Pen fitted to C's length; empty for a solid stroke.
  std::vector<float> DashPattern(const TGeoContour& c);
  TOpenOffsets OpenOffsets(float scale) const;
  // Strokes C on the polyline route; False when C is for the welder.
  bool OutlinePolyline(const TGeoContour& c, TGeoCurve& result);
  TSegWelder MakeWelder() const;
  TQRSegmentList OffsetBy(const TSegWelder& welder, const TQRSegmentList& segs, bool closed, float dist,
                          float tol) const;
  // Maps Segs into the grid; returns the scale (1 for none). Sets HasExtent
  // when any segment keeps an extent there.
  float SnapToGrid(TQRSegmentList& segs, bool& hasExtent) const;
  // Maps Segs back to world units; False when any point is not finite.
  bool SnapFromGrid(TQRSegmentList& segs) const;
  void ReportFailure(std::string_view what, std::string_view detail);

  int32_t failures_ = 0;
  TPolylineOutline polyline_;
};

}  // namespace zn
