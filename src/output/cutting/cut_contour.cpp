/*
 * Builds cut contours point by point and gathers them into a job, with bounds worked out on first
 * request and cached. Adding a point or contour marks that object's own cache stale.
 */
#include "output/cutting/cut_contour.h"

#include <algorithm>

#include "geometry/conic/conic_utils.h"
#include "output/cutting/cut_seg_contour.h"

namespace zn {

namespace {

bool IsControl(const TCutPt& P) { return (P.Flags & 7) == 1; }

TPoint2D AsPoint(const TCutPt& P) { return {P.X, P.Y}; }

double SquaredGap(const TCutPt& A, const TCutPt& B) {
  const double DX = double(A.X) - B.X;
  const double DY = double(A.Y) - B.Y;
  return DX * DX + DY * DY;
}

}  // namespace

void TCutContour::AddPoint(TPoint2D P, int32_t Flags) {
  const TCutPt Point{P.X, P.Y, Flags};
  // The earlier position is kept and the new point dropped. Clearing bit 0 turns a control point
  // into a path point, since IsControl needs the low three bits to equal 1.
  if (!FPoints.empty() && SquaredGap(FPoints.back(), Point) < 0.1) {
    FPoints.back().Flags &= ~1;
  } else {
    FPoints.push_back(Point);
  }
  FBoundsValid = false;
}

TRect2D TCutContour::GetBounds() const {
  if (FBoundsValid) return FBounds;
  FBounds = kEmptyCutBounds;
  for (size_t K = 0; K < FPoints.size(); ++K) {
    const TCutPt& P = FPoints[K];
    if (!IsControl(P)) {
      FBounds = CutBoundsUnion(FBounds, {P.X, P.Y, P.X, P.Y});
    } else if (K > 0 && K + 1 < FPoints.size()) {
      // The curve does not reach its control point, so only the piece's true extent counts: from
      // (0,0) over (5,10) to (10,0) it rises to 5, not 10. A control point at either end lacks a
      // neighbour and adds nothing.
      FBounds = CutBoundsUnion(FBounds, ConicBounds(AsPoint(FPoints[K - 1]), AsPoint(P),
                                           AsPoint(FPoints[K + 1]), 1.0f));
    }
  }
  FBoundsValid = true;
  return FBounds;
}

bool TCutContour::IsOpen() const {
  // The gap is squared, so ends up to 1 unit apart still count as closed.
  return FPoints.size() < 4 || SquaredGap(FPoints.front(), FPoints.back()) > 1;
}

void TCutJob::AddContour(std::unique_ptr<TCutContour> Contour) {
  // Null is dropped here because GetBounds dereferences each stored contour.
  if (!Contour) return;
  FContours.push_back(std::move(Contour));
  FBoundsValid = false;
}

const TCutContour* TCutJob::GetContour(int32_t Index) const {
  return Index >= 0 && Index < GetContourCount() ? FContours[Index].get() : nullptr;
}

TRect2D TCutJob::GetBounds() const {
  if (FBoundsValid) return FBounds;
  FBounds = kEmptyCutBounds;
  for (const auto& Contour : FContours) FBounds = CutBoundsUnion(FBounds, Contour->GetBounds());
  FBoundsValid = true;
  return FBounds;
}

}  // namespace zn
