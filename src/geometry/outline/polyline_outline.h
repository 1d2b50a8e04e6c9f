#pragma once
// TPolylineOutline: the stroke outline of an open polyline with round
// joins, built straight from its points in the 2^24 grid. Its two sides are
// the ones TSegWelder::Offset gives for the same chain of lines, made without
// a segment object per piece: each corner is measured once for both sides,
// straight pieces are offset and repaired as plain lines, join arcs are
// computed in place, and the buffers are kept from one polyline to the next.
//
// Only the plain corner repairs are done here. Where a corner needs more (a
// piece that would vanish or turn straight, an inner corner whose pieces do
// not cross once away from their ends, an offset below the tolerance),
// Stroke returns False and the caller strokes the contour with the welder.
#include <vector>

#include "geometry/curve/geo_contour.h"
#include "geometry/outline/seg_welder.h"
#include "geometry/segment/segment_grid.h"

namespace zn {

class TGeoCurve;

class TPolylineOutline {
 public:
  // Takes C's world points into the grid over GridRect, repeated grid
  // points once. False when C holds a conic.
  bool Load(const TGeoContour& c, const TRect2D& gridRect);
  // Some segment keeps a length in the grid.
  bool HasExtent() const { return points_.size() > 1; }
  // Grid units per world unit.
  float GetScale() const;
  // Both sides at +Dist and -Dist (grid units) with the welder's corner
  // settings; False when a corner needs the welder's general repair.
  bool Stroke(float dist, float tol, const TSegWelder& welder);
  // Adds the outline to Result as one closed contour: the left side, a
  // butt end, the right side backwards and a butt start. False, with
  // nothing added, when a point is not finite in world units.
  bool AddTo(TGeoCurve& result);

 private:
  struct TPiece {
    // Ctrl is kept for conics only.
    TPoint2D Start, Ctrl, End;
    float Weight = 0;
    bool IsLine = true;
    // The corner kind (kJoint...) after the piece; -1 between join pieces.
    int32_t After = -1;
    // A bridging line follows, from End to the next piece's Start.
    bool BridgeAfter = false;
    // A join arc as made, ends unmoved: its length, handed to the curve
    // with it; 0 for any other piece.
    float ArcLength = 0;
  };

  bool BuildSide(float dist, float tol, const TSegWelder& welder, std::vector<TPiece>& side);
  bool AddJoin(size_t corner, float dist, std::vector<TPiece>& side) const;
  // Repairs the joint between pieces I and I + 1.
  static bool ResolveJoint(std::vector<TPiece>& side, size_t i);
  // Trimming two pieces at their crossing: done, no crossing (a bridge
  // stays), or a case for the welder.
  enum class TTrim { Done, None, Other };

  static TTrim TrimAtCrossing(TPiece& s, TPiece& n);
  static bool MoveEnds(TPiece& s, TPiece& n, const TPoint2D& at);
  static bool IsTiny(const TPiece& p);
  // The piece in world units, a conic that maps onto a straight course
  // turned into a line; False when a point is not finite.
  static bool ToWorld(TPiece& p, const TGridMap& grid);
  static void AddPiece(TGeoCurve& result, const TPiece& p, bool reversed);

  TRect2D gridRect_;
  // The polyline's grid points, no two in a row the same; the direction and
  // length of every segment and the turn at every inner point.
  std::vector<TPoint2D> points_;
  std::vector<TPoint2D> dirs_;
  std::vector<double> lengths_;
  std::vector<float> turns_;
  std::vector<TPiece> left_, right_;
};

}  // namespace zn
