/*
 * Maps the box onto a trapezoid with two parallel upright edges, foreshortened as if one edge lay
 * further away. The left edge starts at the frame origin; width, shift and the two edge heights
 * place the rest. Drags compute from the committed block and write the working copy, so repeated
 * mouse moves do not add up.
 */
#include <cmath>

#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using TrapParams = TGeoParamWarpTrap;

}  // namespace

TPoint2D TWarpTrap::Map(const TrapParams& b, const TPoint2D& p) {
  const float w = b.GetFloat(TrapParams::kWidth), shift = b.GetFloat(TrapParams::kShift);
  const float h = b.GetFloat(TrapParams::kLeftHeight), g = std::max(b.GetFloat(TrapParams::kRightHeight), 1.0f);
  float u = ClampSingle(p.X, 0, kWarpBoxSize);
  const float v = ClampSingle(p.Y, 0, kWarpBoxSize);
  // A negative width puts the right edge left of the origin; mirroring u keeps the artwork from
  // being flipped.
  if (w < 0) u = kWarpBoxSize - u;
  const float a = w * u / 200, bY = h * v / 200;
  float px = a, py = bY;
  // Nearly equal edges need no foreshortening and would make the division by h - g blow up, so
  // they keep the plain scaling.
  if (std::fabs(g - h) >= 1 && w != 0 && h != 0) {
    // Foreshortening: the left edge keeps height H, the right one gets G.
    const float e = h * h / g - h;
    const float f = e / w;
    const float denominator = h + a * f;
    if (!AlmostZero(denominator)) {
      // The height l at this column runs from h at a = 0 to g at a = w, and px is where the
      // straight outline has that height. With w = 200, h = 200 and g = 100, u = 100 gives l =
      // 133.3 and px = 133.3, so the box's middle column moves towards the shorter edge.
      const float l = h * h / denominator;
      px = w - w * (l - g) / (h - g);
      py = bY * l / h;
    }
  }
  // The shift is a shear: nothing at the left edge, the full shift at x = w.
  const float slope = w != 0 ? shift / w : 0;
  return {px, py + slope * px};
}

void TWarpTrap::FitTo(const TRect2D& r) { FitFrame(Typed(), {0, 0, kWarpBoxSize, kWarpBoxSize}, r); }

bool TWarpTrap::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const TrapParams&>(block);
  const float w = b.GetFloat(TrapParams::kWidth), shift = b.GetFloat(TrapParams::kShift);
  const std::string caption = "Node " + std::to_string(index);
  switch (index) {
    // The cross lies at the mapped box centre, which foreshortening moves away from the middle of
    // the width.
    case 1: info = {Map(b, {100, 100}), THandleMark::Cross, 3, caption}; break;
    case 2: info = {{0, 0}, THandleMark::Square, 2, caption}; break;
    case 3: info = {{w, shift}, THandleMark::Square, 2, caption}; break;
    case 4: info = {{0, b.GetFloat(TrapParams::kLeftHeight)}, THandleMark::Square, 2, caption}; break;
    case 5: info = {{w, shift + b.GetFloat(TrapParams::kRightHeight)}, THandleMark::Square, 2, caption}; break;
    default: return false;
  }
  return true;
}

void TWarpTrap::DragLocal(int32_t index, const TPoint2D& /*local*/, const TMouseData& mouse) {
  const TrapParams& b = Typed();
  TrapParams& edit = *EditBlock();
  const TPoint2D pointer{mouse.X, mouse.Y};
  const TPoint2D q = PointerInFrame(mouse);
  const float w = b.GetFloat(TrapParams::kWidth), shift = b.GetFloat(TrapParams::kShift);
  const TAffineMatrix frame = GetObjectMatrix();
  // The top right corner keeps its place in the document when the left
  // edge moves: its frame-space position is taken anew in the moved frame.
  const auto moveLeftEdge = [&](const TPoint2D& newOrigin, float height) {
    // With an identity frame, width 200 and shift 0, moving the origin to (20, 10) gives width 180
    // and shift -10. The right height is not touched, so the bottom right corner stays put as
    // well.
    const TPoint2D topRight = AffineTransformPt(frame, {w, shift});
    TAffineMatrix moved = frame;
    moved.DX = newOrigin.X;
    moved.DY = newOrigin.Y;
    const TPoint2D corner = AffineUntransformPt(moved, topRight);
    edit.SetOrigin(newOrigin);
    edit.SetFloat(TrapParams::kLeftHeight, height);
    edit.SetFloat(TrapParams::kWidth, corner.X);
    edit.SetFloat(TrapParams::kShift, corner.Y);
  };
  switch (index) {
    case 2: {
      TAffineMatrix moved = frame;
      moved.DX = pointer.X;
      moved.DY = pointer.Y;
      // The bottom left corner keeps its level along the frame's y axis but follows the pointer
      // sideways, because the left edge stays upright.
      const TPoint2D bottomLeft = AffineTransformPt(frame, {0, b.GetFloat(TrapParams::kLeftHeight)});
      moveLeftEdge(pointer, AffineUntransformPt(moved, bottomLeft).Y);
      break;
    }
    case 3:
      // The bottom right corner keeps its y while the top one moves, so the height takes up the
      // difference: shift 0, height 200 and a pointer at y = 30 give 170.
      edit.SetFloat(TrapParams::kRightHeight, shift + b.GetFloat(TrapParams::kRightHeight) - q.Y);
      edit.SetFloat(TrapParams::kWidth, q.X);
      edit.SetFloat(TrapParams::kShift, q.Y);
      break;
    // The origin slides only along the frame's x axis, so q.Y is still the height in the moved
    // frame.
    case 4: moveLeftEdge(AffineTransformPt(frame, {q.X, 0}), q.Y); break;
    case 5:
      edit.SetFloat(TrapParams::kRightHeight, q.Y - shift);
      // The width may turn negative when the pointer passes the left edge; Map handles that case.
      edit.SetFloat(TrapParams::kWidth, q.X);
      break;
  }
  // Neither edge gets shorter than 1.
  for (int32_t slot : {TrapParams::kLeftHeight, TrapParams::kRightHeight})
    if (edit.GetFloat(slot) < 1) edit.SetFloat(slot, 1);
}

void TWarpTrap::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  // The mapping takes straight lines to straight lines, so joining mapped ends is exact even with
  // foreshortening.
  DrawStraightGrid(pen, block);
  DrawNodes(pen, block, active, {1, 2, 3, 4, 5});
}

}  // namespace zn
