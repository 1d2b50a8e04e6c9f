// TBaseContour: tangents, piece search and the inside test.
#include <algorithm>

#include "curves/base_contour.h"
#include "curves/base_curve.h"
#include "curves/curve_position.h"
#include "foundation/assertion.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// Ray directions of TQRSpline::CountRayCrossings.
constexpr int32_t kRayLeft = 0;
constexpr int32_t kRayRight = 1;
constexpr int32_t kRayTop = 2;
constexpr int32_t kRayBottom = 3;

// A piece whose hull lies wholly beside the ray, or behind its start, cannot
// cross it.
bool RayMisses(const TRect2D& hull, const TPoint2D& p, int32_t dir, float tol) {
  // Y grows downwards, so Top is the smaller side. For a left ray from (10, 5) with tol 0.1, a
  // hull whose Left is 10.2 begins behind the start and is skipped; one whose Left is 10.05 is
  // still tested.
  switch (dir) {
    case kRayLeft:
      return hull.Bottom < p.Y - tol || hull.Top > p.Y + tol || hull.Left > p.X + tol;
    case kRayRight:
      return hull.Bottom < p.Y - tol || hull.Top > p.Y + tol || hull.Right < p.X - tol;
    case kRayTop:
      return hull.Right < p.X - tol || hull.Left > p.X + tol || hull.Top > p.Y + tol;
    default:
      return hull.Right < p.X - tol || hull.Left > p.X + tol || hull.Bottom < p.Y - tol;
  }
}

int32_t Crossings(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TPoint2D& pt, int32_t dir,
                  float tol) {
  // A conic with a weight of 0 or more stays inside the hull of its three points, so the cheap
  // hull test drops no real crossing.
  if (RayMisses(ConicHullBounds(p0, p1, p2), pt, dir, tol)) return 0;
  return TQRSpline(p0, p1, p2, w).CountRayCrossings(pt, dir, tol);
}

}  // namespace

TPoint2D TBaseContour::GetTangentAt(bool world, float position) const {
  const TCurvePosition pos = DecodeCurvePosition(position);
  TCurvePiece piece;
  const bool exists = GetPieceAt(2 * pos.Node + pos.Half, world ? &WorldMatrix() : nullptr, piece);
  // The position must name an existing piece; without one there is no derivative to return.
  ZN_ASSERT(exists);
  return piece.DerivAt(pos.T);
}

// Searches in world space. Nodes are tried in order, and each node's corner piece before its
// straight piece, so where two pieces meet within tol the earlier one is returned.
int32_t TBaseContour::FindPieceAt(const TPoint2D& pt, float tol) const {
  if (!PtInRect2D(pt, GetBounds(), tol)) return -1;
  const double tolSqr = static_cast<double>(tol) * tol;
  auto passesNear = [&](const TCurvePiece& piece) {
    if (!PtInRect2D(pt, ConicHullBounds(piece.P0, piece.P1, piece.P2), tol)) return false;
    const TQRSpline s(piece.P0, piece.P1, piece.P2, piece.IsLine ? 0.0f : piece.W);
    // The nearest parameter is worked out only for pieces that pass IsPointNear; the squared
    // distance then decides.
    if (!s.IsPointNear(pt, tolSqr)) return false;
    float distSqr;
    s.NearestParam(pt, distSqr);
    return distSqr <= tolSqr;
  };
  TCurvePiece piece;
  for (int32_t i = First; i <= Last; ++i) {
    if (GetCornerPiece(i, &WorldMatrix(), piece) && passesNear(piece)) return piece.PosIndex;
    if (GetStraightPiece(i, &WorldMatrix(), piece) && passesNear(piece)) return piece.PosIndex;
  }
  return -1;
}

bool TBaseContour::ContainsPoint(const TPoint2D& pt, float scale) const {
  const TRect2D b = GetBounds();
  // Towards the nearest side of the bounds: the fewest pieces to cross.
  const float toLeft = pt.X - b.Left, toRight = b.Right - pt.X, toTop = pt.Y - b.Top, toBottom = b.Bottom - pt.Y;
  // With distances of 30, 12, 40 and 5 to the left, right, top and bottom, the ray goes down. On a
  // tie the direction tested earlier stays.
  int32_t dir = kRayLeft;
  float best = toLeft;
  if (toRight < best) {
    dir = kRayRight;
    best = toRight;
  }
  if (toTop < best) {
    dir = kRayTop;
    best = toTop;
  }
  if (toBottom < best) dir = kRayBottom;
  const float tol = 0.1f * scale;
  int32_t crossings = 0;
  bool any = false;
  TPoint2D start, end;
  ForEachPiece(&WorldMatrix(), [&](const TCurvePiece& piece) {
    if (!any) start = piece.P0;
    any = true;
    end = piece.P2;
    crossings += Crossings(piece.P0, piece.P1, piece.P2, piece.IsLine ? 0.0f : piece.W, pt, dir, tol);
  });
  // The fill of an open contour closes it with a line; so does the test.
  if (any && IsOpen && !(start == end)) crossings += Crossings(end, VecLerp(end, start, 0.5f), start, 0, pt, dir, tol);
  // Even-odd rule: a region that a self-crossing contour encloses twice counts as outside.
  return crossings % 2 == 1;
}

int32_t TBaseContour::HitTest(const TPoint2D& pt, float tolerance, float scale) const {
  // The margin never falls below one scale unit: tolerance 3 at scale 0.5 gives 1.5, tolerance 0
  // gives 0.5. The results are 3 on the outline, 2 inside, 1 within the bounds only and 0 for a
  // miss.
  const float margin = std::max(tolerance * scale, scale);
  if (!PtInRect2D(pt, GetBounds(), margin)) return 0;
  if (tolerance > 0 && FindPieceAt(pt, margin) >= 0) return 3;
  if (!Curve->Closed) return 1;
  return ContainsPoint(pt, scale) ? 2 : 1;
}

}  // namespace zn
