// TGeoCurve: paths and canvas drawing.
#include "geometry/curve/geo_curve.h"

namespace zn {

void TGeoCurve::MakePath(IPathSink& path, const IMatrix* map, float flatness) const {
  path.SetFillMode(TPathFillMode::Winding);
  for (const TGeoContour& c : contours_) c.AddToGPPath(path, c.IsClosed(), flatness, map);
}

void TGeoCurve::MakeFillPath(IPathSink& path, bool& allClosed, const IMatrix* map, float flatness) const {
  allClosed = true;
  // Closed makes every contour count as closed, so nothing is left out and allClosed stays true.
  if (Closed) {
    MakePath(path, map, flatness);
    return;
  }
  path.SetFillMode(TPathFillMode::Winding);
  for (const TGeoContour& c : contours_) {
    // Open contours are left out of the fill and reported through allClosed. A curve with no
    // contours reports true.
    if (c.IsClosed())
      c.AddToGPPath(path, true, flatness, map);
    else
      allClosed = false;
  }
}

void TGeoCurve::MakeGPPathClipped(IPathSink& path, const TRect2D& clip, bool closedOnly, float flatness,
                                  const IMatrix* map) const {
  path.SetFillMode(TPathFillMode::Winding);
  for (const TGeoContour& c : contours_) {
    if (closedOnly && !c.IsClosed()) continue;
    c.AddToGPPathClipped(path, Closed, flatness, clip, map);
  }
}

void TGeoCurve::Draw(IPathSink& canvas, const TRect2D& clip, const IMatrix* map) const {
  // Culling compares unmapped bounds with the unmapped clip, while the contour draws against the
  // mapped one. With a map scaling by 2, a clip of 0 to 100 becomes 0 to 200, yet a contour at 150
  // is still skipped.
  const TRect2D deviceClip = map ? map->TransformRect(clip) : clip;
  for (const TGeoContour& c : contours_) {
    if (!RectsOverlap(c.GetBounds(), clip, 0)) continue;
    c.Draw(canvas, deviceClip, map);
  }
}

}  // namespace zn
