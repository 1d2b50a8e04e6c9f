/*
 * Bends artwork vertically in frame space between two edges that can each arch as a circular arc,
 * while x keeps its value inside the box. The mapping reads three slots, the rise of each edge and
 * the height, in units of the 200-wide box. Fitting, presets and drags write these slots; handles,
 * hints and the overlay are worked out from them again, so all stay in step with the mapping.
 */
#include <cmath>

#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using SkirtParams = TGeoParamWarpSkirt;
// Rises up to this size leave an edge straight.
constexpr float kStraightRise = 4;
// Dragged rises stay within this size.
constexpr float kMaxDraggedRise = 99;

}  // namespace

// The edge follows the circle through (0, 0), (100, s) and (200, 0), and q is its fall from the
// peak at column u. For s = 50 the radius rho is 125: u = 65 gives q = 5 and returns 45, u = 0
// gives q = 50 and returns 0. The ends stay at 0 only while s is within 100 either way.
float TWarpSkirt::ArcOffset(float s, float u) {
  // This also keeps s = 0 out of the division below.
  if (std::fabs(s) <= kStraightRise) return 0;
  const float theta = std::atan(100 / s);
  const float c = std::sqrt(s * s + 10000) / 2;
  const float rho = c / std::cos(theta);
  // The radius is at least 100 for every s, so the root stays real while u lies in 0 to 200; Map
  // clamps u for this.
  const float q = rho - std::sqrt(rho * rho - (u - 100) * (u - 100));
  return s >= 0 ? s - q : s + q;
}

TPoint2D TWarpSkirt::Map(const SkirtParams& b, const TPoint2D& p) {
  const float u = ClampSingle(p.X, 0, kWarpBoxSize), v = ClampSingle(p.Y, 0, kWarpBoxSize);
  const float height = b.GetFloat(SkirtParams::kHeight), bottomRise = b.GetFloat(SkirtParams::kBottomRise);
  const float top = ArcOffset(b.GetFloat(SkirtParams::kTopRise), u);
  const float bottom = std::fabs(bottomRise) <= kStraightRise ? height : height + ArcOffset(bottomRise, u);
  // Each column is stretched on its own. With height 200 and rises -80 and 80, column 100 runs
  // from -80 to 280, so the factor is 1.8 and v = 100 lands at 100.
  const float factor = (bottom - top) / 200;
  return {u, top + v * factor};
}

void TWarpSkirt::LoadPreset(int32_t index) {
  static constexpr float kRises[][2] = {{0, 0}, {-80, 80}, {-60, -60}};
  // Presets count from 1; other numbers leave the block as it is.
  if (index < 1 || index > 3) return;
  Typed().SetFloat(SkirtParams::kTopRise, kRises[index - 1][0]);
  Typed().SetFloat(SkirtParams::kBottomRise, kRises[index - 1][1]);
}

void TWarpSkirt::FitTo(const TRect2D& r) {
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  // The box becomes the w x w square at the top left; the height covers h.
  FitFrame(Typed(), {0, 0, kWarpBoxSize, kWarpBoxSize}, {r.Left, r.Top, r.Right, r.Top + w});
  // The frame scales by w / 200, so the height is stored in box units: a 400 x 100 rectangle gives
  // 50, which the frame doubles to 100.
  Typed().SetFloat(SkirtParams::kHeight, SafeDivide(200 * h, w));
}

bool TWarpSkirt::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const auto& b = static_cast<const SkirtParams&>(block);
  const float height = b.GetFloat(SkirtParams::kHeight);
  switch (index) {
    // The rise handles sit at the raw slot values, so a rise within 4 shows its handle slightly
    // off the edge that Map keeps straight.
    case 2: info = {{100, b.GetFloat(SkirtParams::kTopRise)}, THandleMark::Square, 2, "Inset A"}; break;
    case 3: info = {{100, height + b.GetFloat(SkirtParams::kBottomRise)}, THandleMark::Square, 2, "Inset SkirtParams"}; break;
    case 4: info = {{100, height / 2}, THandleMark::Cross, 3, "MidPoint"}; break;
    case 5: info = {{200, height}, THandleMark::Square, 2, "BottomB"}; break;
    default: return false;
  }
  return true;
}

void TWarpSkirt::DragLocal(int32_t index, const TPoint2D& /*local*/, const TMouseData& mouse) {
  const TPoint2D q = PointerInFrame(mouse);
  SkirtParams& edit = *EditBlock();
  switch (index) {
    case 2: edit.SetFloat(SkirtParams::kTopRise, ClampSingle(q.Y, -kMaxDraggedRise, kMaxDraggedRise)); break;
    case 3:
      // The rise counts from the committed height, which this drag leaves alone: height 200 and a
      // pointer at 320 give 120, cut to 99. That limit keeps the arc's ends in place.
      edit.SetFloat(SkirtParams::kBottomRise,
                    ClampSingle(q.Y - Typed().GetFloat(SkirtParams::kHeight), -kMaxDraggedRise, kMaxDraggedRise));
      break;
    case 5: edit.SetFloat(SkirtParams::kHeight, std::max(q.Y, 1.0f)); break;
  }
}

std::string TWarpSkirt::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  static constexpr const char* kLabels[] = {"Inset A | ", "Inset B | ", "Mid Point | ", "Bottom B | "};
  THandleInfo info;
  // The range check must come first, as it also guards the label lookup.
  if (index < 2 || index > 5 || !GetHandleInfo(index, EditParams ? *EditParams : Block(), info)) return {};
  std::string text = kLabels[index - 2] + WarpPointText(units, info.Point) + "  ";
  if (index == 5) text += WarpNumberText((EditParams ? *EditParams : Block()).GetFloat(SkirtParams::kHeight));
  return text;
}

void TWarpSkirt::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t /*active*/) const {
  const auto& b = static_cast<const SkirtParams&>(block);
  const auto map = [&](const TPoint2D& p) { return Map(b, p); };
  pen.SetLinePen(true, kWarpActiveLine);
  pen.MappedLine(map, {0, 0}, {kWarpBoxSize, 0}, 40);
  pen.MappedLine(map, {0, kWarpBoxSize}, {kWarpBoxSize, kWarpBoxSize}, 40);
  // Along a side u is constant and y linear in v, so two mapped ends describe it exactly.
  pen.Line(Map(b, {0, 0}), Map(b, {0, kWarpBoxSize}));
  pen.Line(Map(b, {kWarpBoxSize, 0}), Map(b, {kWarpBoxSize, kWarpBoxSize}));
  DrawPreviewGrid(pen, block);
  // The drag shows every handle inactive.
  DrawNodes(pen, block, -1, {2, 3, 5, 4});
}

}  // namespace zn
