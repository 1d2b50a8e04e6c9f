/*
 * Computes the values that a drag or a transform writes into a parameter block. The handle drags
 * start from the committed block and the drag's offset rather than from values written earlier, so
 * repeated calls for one drag do not add up. The transforms read and write the same block, so each
 * call builds on the last.
 */
#include "document/parametric/shape_drags.h"

#include <algorithm>
#include <cmath>

#include "document/parametric/geo_shape.h"
#include "foundation/general_utils.h"

namespace zn {

TPoint2D LocalDragPoint(const TPlacedParamObj& committed, const TPoint2D& handlePoint, const TEditStateData& state) {
  TAffineMatrix m;
  committed.GetPlacement(m);
  // The offset is in document units and so is added before going back to local space: under a
  // scale of 2, a move by 10 becomes 5.
  return AffineUntransformPt(m, state.OffsetPoint(handlePoint));
}

TPoint2D DraggedFromOrigin(const TPlacedParamObj& committed, const TPoint2D& handlePoint,
                           const TEditStateData& state) {
  return VecFromTo(committed.GetOrigin(), state.OffsetPoint(handlePoint));
}

void DragOrigin(TPlacedParamObj& edit, const TPlacedParamObj& committed, const TEditStateData& state) {
  const int32_t s = committed.PlacementSlot();
  const TPoint2D origin = state.OffsetPoint(committed.GetOrigin());
  edit.SetFloat(s + 4, origin.X);
  edit.SetFloat(s + 5, origin.Y);
}

float DragRadii(TPlacedParamObj& edit, const TPlacedParamObj& committed, const TPoint2D& local) {
  const int32_t s = committed.PlacementSlot();
  const float length = VecLength(local);
  // Local is measured in committed radii, so its length is the growth factor: radii 20 and 10 with
  // a point at distance 1.5 become 30 and 15. A factor near 0 would collapse the figure.
  const float k = length <= 0.000001f ? 1 : length;
  edit.SetFloat(s + 2, committed.GetFloat(s + 2) * k);
  edit.SetFloat(s + 3, committed.GetFloat(s + 3) * k);
  return k;
}

void DragCreateBaseRect(TBaseSizedParamObj& edit, const TEditStateData& state, bool square) {
  const float dx = state.OffsetX, dy = state.OffsetY;
  TAffineMatrix m;
  // The direction goes into the signs of the scales and the base size stays positive: an offset of
  // (-30, 20) gives scales -1 and 1 and a base of 30 by 20, or 20 by 20 when square.
  AffineSet(m, state.StartMouse.X, state.StartMouse.Y, dx < 0 ? -1.0f : 1.0f, 0, 0, dy < 0 ? -1.0f : 1.0f);
  edit.SetPlacement(m);
  float w = std::max(std::fabs(dx), 1.0f), h = std::max(std::fabs(dy), 1.0f);
  if (square) w = h = std::min(w, h);
  edit.SetFloat(0, w);
  edit.SetFloat(1, h);
}

void DragCreateRadial(TPlacedParamObj& edit, const TEditStateData& state) {
  const float dx = state.OffsetX, dy = state.OffsetY;
  const bool shift = DragHolds(state, ssShift), ctrl = DragHolds(state, ssCtrl);
  float cx = state.StartMouse.X, cy = state.StartMouse.Y;
  float rx = std::max(std::hypot(dx, dy), 1.0f), ry = rx;
  if (shift || ctrl) {
    rx = std::max(std::fabs(dx), 1.0f);
    ry = std::max(std::fabs(dy), 1.0f);
    // With Ctrl alone, an offset of (40, -20) gives equal radii of 20, halved to 10, and moves the
    // centre by (10, -10).
    if (ctrl && !shift) rx = ry = std::min(rx, ry);
    if (ctrl) {
      rx /= 2;
      ry /= 2;
      // Towards the pointer, whichever way the drag went.
      cx += dx < 0 ? -rx : rx;
      cy += dy < 0 ? -ry : ry;
    }
  }
  const int32_t s = edit.PlacementSlot();
  // This must come before the single slots: it clears what an earlier step left, and with Shift
  // held the angle keeps the identity's value.
  edit.SetPlacement(TAffineMatrix{});
  edit.SetFloat(s + 2, rx);
  edit.SetFloat(s + 3, ry);
  edit.SetFloat(s + 4, cx);
  edit.SetFloat(s + 5, cy);
  if (!shift) edit.SetFloat(s, TGeoShape::SnapAngle(std::atan2(dy, dx)));
}

void TransformPlacement(TPlacedParamObj& p, const TAffineMatrix& m) {
  TAffineMatrix placement;
  p.GetPlacement(placement);
  p.SetPlacement(AffineConcat(placement, m));
}

void TransformBaseSized(TBaseSizedParamObj& p, const TAffineMatrix& m, bool plain, int32_t cornerSlot,
                        int32_t scaleCornersSlot) {
  TAffineMatrix placement;
  p.GetPlacement(placement);
  const TAffineMatrix t = AffineConcat(placement, m);
  if (plain) {
    p.SetPlacement(t);
    return;
  }
  const float w = p.GetFloat(0), h = p.GetFloat(1);
  // The base rectangle's origin and two neighbouring corners fix the new placement. A base of 100
  // by 50 under a plain scale of 2 becomes 200 by 100 with scales of 1, so the outline stays in
  // place.
  const TPoint2D p0 = AffineTransformPt(t, {0, 0});
  const TPoint2D p1 = AffineTransformPt(t, {w, 0});
  const TPoint2D p2 = AffineTransformPt(t, {0, h});
  const float newW = VecLength(VecFromTo(p0, p1)), newH = VecLength(VecFromTo(p0, p2));
  TAffineMatrix fitted;
  AffineMapTriPoints({{0, 0}, {newW, 0}, {0, newH}}, {p0, p1, p2}, fitted);
  p.SetPlacement(fitted);
  // A base going from 3 by 4 to 6 by 8 doubles its diagonal from 5 to 10, and the corner radius
  // with it. A vanishing old diagonal leaves the radius alone.
  const double oldDiagonal = std::hypot(w, h);
  if (p.GetBool(scaleCornersSlot) && !AlmostZero(static_cast<float>(oldDiagonal)))
    p.SetFloat(cornerSlot, static_cast<float>(p.GetFloat(cornerSlot) * std::hypot(newW, newH) / oldDiagonal));
  p.SetFloat(0, newW);
  p.SetFloat(1, newH);
}

}  // namespace zn
