#pragma once
// Elliptic arcs of DXF drawings (bulged polyline segments, hatch boundary
// edges) as cubic Béziers. An arc is the set Centre + cos t Major + sin t
// Minor for t from Start through Sweep (radians); Major and Minor need not
// be perpendicular, so the pieces stay exact under any affine map.
#include "geometry/vector2d.h"
#include "import/model/vector_path.h"

namespace zn {

struct TDxfArc {
  TPoint2D Centre, Major, Minor;
  double Start = 0, Sweep = 0;

  TPoint2D At(double t) const;
  // Continues Path's open figure from the arc's start (joined by a line
  // when the figure ends elsewhere), in pieces of at most a quarter turn.
  void AppendTo(TVectorPath& path) const;
  // R grown by the arc's points (sampled finely enough for bounds).
  TRect2D Include(TRect2D r) const;
};

// The circular arc from From to To whose bulge is the tangent of a quarter
// of its included angle, in the model's coordinates (y down: the file's
// counter-clockwise positive bulge turns clockwise here). Nothing for a
// bulge of 0 or a segment of no length: the segment is straight.
bool DxfBulgeArc(const TPoint2D& from, const TPoint2D& to, double bulge, TDxfArc& arc);

}  // namespace zn
