/*
 * Bends a square box into a ring segment around the origin of the warp's frame. Map turns x into
 * an angle and y into a radius, from four numbers (outer radius, ring depth per unit of y, start
 * angle, spread) and a flip switch. FitTo derives radius, ring depth and frame from a rectangle,
 * while FindHandle and DragLocal let the pointer change the numbers. FindHandle also stores the
 * view scale that GetLocalHandle needs to place the angle handles.
 */
#include <cmath>
#include <numbers>

#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using CircleParams = TGeoParamWarpCircle;
// The angle handles stand this many pixels beyond the outer circle.
constexpr float kAngleHandleReach = 8;

TPoint2D Polar(float r, float angle) { return {r * std::cos(angle), r * std::sin(angle)}; }

}  // namespace

TPoint2D TWarpCircle::Map(const CircleParams& b, const TPoint2D& p) {
  // Only x is clamped, so the arc ends at the sides of the box, while y may run on past either
  // circle.
  const float x = ClampSingle(p.X, 0, kWarpBoxSize);
  const float y = b.GetBool(CircleParams::kFlip) ? kWarpBoxSize - p.Y : p.Y;
  // With radius 300 and ring 0.5, y 0 lies at 300, y 100 at 250 and y 200 at 200.
  const float d = b.GetFloat(CircleParams::kRing) * y;
  // The spread is half the opening angle: x 0 falls on start minus spread, x 100 on start and x
  // 200 on start plus spread.
  const float a = b.GetFloat(CircleParams::kSpread) * (x - 100) / 100;
  return Polar(b.GetFloat(CircleParams::kRadius) - d, b.GetFloat(CircleParams::kStart) + a);
}

TAffineMatrix TWarpCircle::GetTransform() const {
  TAffineMatrix turn;
  AffineBuild(turn, 1, 1, 0, 0, Typed().GetFloat(CircleParams::kStart), 0);
  return AffineConcat(AffineConcat(SrcJtm, turn), GetObjectMatrix());
}

void TWarpCircle::FitTo(const TRect2D& r) {
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  CircleParams& b = Typed();
  // The arc length at radius w / (2 * spread) equals the width; the height is added to reach the
  // outer circle. Width 400, height 100 and spread 1 give 300.
  const float radius = SafeDivide(w, 2 * b.GetFloat(CircleParams::kSpread)) + h;
  float ring = SafeDivide(h, radius);
  // Keeps the inner radius at a quarter of the outer one or more. Width 0 and height 100 give
  // radius 100 and ring 1, a depth of 200; the cap makes the ring 0.375 and the inner radius 25.
  if (!(0.75f * radius > 200 * ring)) ring = 0.75f * radius / 200;
  b.SetFloat(CircleParams::kRadius, radius);
  b.SetFloat(CircleParams::kRing, ring);
  TAffineMatrix m;
  // The centre lies one radius below the top edge at mid-width, so the outer circle touches the
  // top of the rectangle.
  AffineSet(m, (r.Left + r.Right) / 2, r.Top + radius, 1, 0, 0, 1);
  b.SetFrame(m);
}

bool TWarpCircle::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const CircleParams&>(block);
  const float radius = b.GetFloat(CircleParams::kRadius), reach = radius + kAngleHandleReach * handleScale_;
  switch (index) {
    case 1: info = {{0, 0}, THandleMark::Cross, 3, "Origin"}; break;
    // An inner radius below 1 is shown as 1, here and in DrawOverlay, so the handle does not merge
    // with the origin.
    case 2: info = {{std::max(b.InnerRadius(), 1.0f), 0}, THandleMark::Circle, 2, "Inner Radius"}; break;
    case 3: info = {{radius, 0}, THandleMark::Circle, 2, "Outer Radius"}; break;
    case 4: info = {Polar(reach, b.GetFloat(CircleParams::kStart)), THandleMark::Square, 2, "Start Angle"}; break;
    case 5:
      info = {Polar(reach, b.GetFloat(CircleParams::kStart) + b.GetFloat(CircleParams::kSpread)), THandleMark::Square, 2, "Angle Spread"};
      break;
    default: return false;
  }
  return true;
}

int32_t TWarpCircle::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  // The scale is stored before the mode test, so handle positions follow the zoom even when
  // nothing can be hit. A scale that is not positive keeps the last one.
  handleScale_ = scale > 0 ? scale : handleScale_;
  if (modeID != 3) return -1;
  const TAffineMatrix frame = GetObjectMatrix();
  const TPoint2D q = AffineUntransformPt(frame, p);
  const float length = std::hypot(q.X, q.Y);
  // Squared distances are compared, which saves the root. Each hit lowers the limit, so the
  // nearest handle wins and a tie goes to the earlier one in HitOrder.
  float limit = (8 * scale) * (8 * scale);
  int32_t found = -1;
  for (int32_t index : HitOrder()) {
    TPoint2D at;
    if (index == 2 || index == 3) {
      // The point of the circle nearest the pointer.
      const float r = index == 2 ? Typed().InnerRadius() : Typed().GetFloat(CircleParams::kRadius);
      // The circles can be grabbed anywhere along their line. At the exact centre there is no
      // direction, so the point on the x axis stands in and the division by zero is avoided.
      at = length > 0 ? TPoint2D{q.X * r / length, q.Y * r / length} : TPoint2D{r, 0};
      at = AffineTransformPt(frame, at);
    } else {
      THandleInfo info;
      if (!HandleAt(index, info)) continue;
      at = info.Point;
    }
    const float d = PtDistSqr(p, at);
    if (d < limit) {
      limit = d;
      found = index;
    }
  }
  return found;
}

void TWarpCircle::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) {
  const CircleParams& b = Typed();
  CircleParams& edit = *EditBlock();
  // The radii use the pointer's own distance from the centre, since a circle may have been grabbed
  // far from its nominal handle point.
  const TPoint2D pointer = PointerInFrame(mouse);
  const float distance = std::hypot(pointer.X, pointer.Y);
  switch (index) {
    // Moves both circles and keeps the depth between them: with ring 0.5, a pointer at 150 gives
    // radius 250.
    case 2: edit.SetFloat(CircleParams::kRadius, distance + 200 * b.GetFloat(CircleParams::kRing)); break;
    case 3:
      // The outer radius never moves inside the inner circle.
      if (distance > b.InnerRadius()) {
        // The inner circle stays put. With inner radius 200 and the pointer at 260, ring becomes
        // 0.3 and 260 - 200 * 0.3 is 200 again.
        edit.SetFloat(CircleParams::kRing, (distance - b.InnerRadius()) / 200);
        edit.SetFloat(CircleParams::kRadius, distance);
      }
      break;
    case 4: edit.SetFloat(CircleParams::kStart, std::atan2(local.Y, local.X)); break;
    case 5: {
      constexpr float kPi = std::numbers::pi_v<float>;
      float d = std::atan2(local.Y, local.X) - b.GetFloat(CircleParams::kStart);
      // Brings the difference back to the short way round: start 3 and pointer angle -3 give -6,
      // which becomes about 0.28.
      if (d > kPi) d -= 2 * kPi;
      if (d < -kPi) d += 2 * kPi;
      // Past the middle of the arc the spread mirrors and the ring flips.
      edit.SetBool(CircleParams::kFlip, d < 0);
      edit.SetFloat(CircleParams::kSpread, d);
      break;
    }
  }
}

std::string TWarpCircle::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  // During an edit the hint shows the values of the edited block.
  const CircleParams& b = EditParams ? *EditBlock() : Typed();
  switch (index) {
    case 1: return "Center Point | " + WarpPointText(units, b.GetOrigin()) + "  ";
    case 2: return "Inner Radius | " + WarpNumberText(b.InnerRadius());
    case 3: return "Outer Radius | " + WarpNumberText(b.GetFloat(CircleParams::kRadius));
    case 4: return "Start Angle  | " + WarpAngleText(units, b.GetFloat(CircleParams::kStart));
    case 5: return "Spread Angle |  " + WarpAngleText(units, b.GetFloat(CircleParams::kSpread));
    default: return {};
  }
}

void TWarpCircle::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  const auto& b = static_cast<const CircleParams&>(block);
  const float radius = b.GetFloat(CircleParams::kRadius), start = b.GetFloat(CircleParams::kStart), spread = b.GetFloat(CircleParams::kSpread);
  const auto lineColor = [active](int32_t index) { return index == active ? kWarpActiveLine : kWarpInactiveLine; };
  if (active == 1)
    pen.Cross({0, 0}, pmNotXor, clBlack, 8);
  else
    pen.Cross({0, 0}, pmNotXor, kWarpInactiveLine, 6);
  pen.SetLinePen(true, lineColor(2));
  pen.Circle(std::max(b.InnerRadius(), 1.0f));
  pen.SetLinePen(true, lineColor(3));
  pen.Circle(radius);
  // The angle handles stand beyond the outer circle at the ends of their radii.
  pen.SetLinePen(active == 4, lineColor(4));
  pen.SquareOnScreen(pen.LineBeyond({0, 0}, Polar(radius, start), kAngleHandleReach), active == 4);
  pen.SetLinePen(true, lineColor(5));
  // The far end of the arc gets a line but no square, as only the end at start plus spread is a
  // handle.
  pen.LineBeyond({0, 0}, Polar(radius, start - spread), kAngleHandleReach);
  pen.SetLinePen(true, lineColor(5));
  pen.SquareOnScreen(pen.LineBeyond({0, 0}, Polar(radius, start + spread), kAngleHandleReach), active == 5);
  DrawPreviewGrid(pen, block);
}

}  // namespace zn
