#include <vector>

#include "effects/warp/warp_kinds.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

using FlagParams = TGeoParamWarpFlag;
// The x of the four nodes of each edge.
constexpr float kNodeX[] = {0, 50, 150, 200};

// The quadratic Bezier value of P0, P1, P2 at T.
float Quad(float p0, float p1, float p2, float t) { return p0 + 2 * t * (p1 - p0) + t * t * (p0 - 2 * p1 + p2); }

// The edge through the node values N at U.
float EdgeAt(const float n[4], float u, bool smooth) {
  if (smooth) {
    const float mid = (n[1] + n[2]) / 2;
    return u <= 100 ? Quad(n[0], n[1], mid, u / 100) : Quad(mid, n[2], n[3], (u - 100) / 100);
  }
  if (u <= 50) return n[0] + (n[1] - n[0]) * (u / 50);
  if (u <= 150) return n[1] + (n[2] - n[1]) * ((u - 50) / 100);
  return n[2] + (n[3] - n[2]) * ((u - 150) / 50);
}

}  // namespace

TPoint2D TWarpFlag::Map(const FlagParams& b, const TPoint2D& p) {
  const float u = ClampSingle(p.X, 0, kWarpBoxSize), v = ClampSingle(p.Y, 0, kWarpBoxSize);
  float top[4], bottom[4];
  for (int32_t i = 0; i < 4; ++i) {
    top[i] = -b.GetFloat(FlagParams::kTop + i);
    bottom[i] = b.GetFloat(FlagParams::kBottom + i);
  }
  const bool smooth = b.GetBool(FlagParams::kSmooth);
  const float t = EdgeAt(top, u, smooth), k = v / 200;
  return {u, t + k * (EdgeAt(bottom, u, smooth) - t)};
}

void TWarpFlag::FitTo(const TRect2D& r) { FitFrame(Typed(), {0, -100, kWarpBoxSize, 100}, r); }

bool TWarpFlag::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  if (index < 1 || index > 8) return false;
  const int32_t slot = 7 + index, column = (index - 1) % 4;
  const float value = block.GetFloat(slot);
  info = {{kNodeX[column], index <= 4 ? -value : value}, THandleMark::Square, 2, "Node " + std::to_string(index)};
  return true;
}

void TWarpFlag::DragLocal(int32_t index, const TPoint2D& /*local*/, const TMouseData& mouse) {
  // Nodes move only vertically, never across the far side of the box.
  const float y = PointerInFrame(mouse).Y;
  if (index >= 1 && index <= 4)
    EditBlock()->SetFloat(7 + index, -ClampSingle(y, -999, 200));
  else if (index >= 5 && index <= 8)
    EditBlock()->SetFloat(7 + index, ClampSingle(y, -200, 999));
}

void TWarpFlag::DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const {
  const auto& b = static_cast<const FlagParams&>(block);
  DrawPreviewGrid(pen, block);
  // The control polygon: the top nodes left to right, the bottom ones back.
  THandleInfo info;
  std::vector<TPoint2D> polygon;
  for (int32_t index : {1, 2, 3, 4, 8, 7, 6, 5, 1})
    if (GetLocalHandle(index, block, info)) polygon.push_back(info.Point);
  pen.SetLinePen(true, kWarpInactiveLine);
  for (size_t i = 1; i < polygon.size(); ++i) pen.Line(polygon[i - 1], polygon[i]);
  if (b.GetBool(FlagParams::kSmooth)) {
    // Each edge as its two quadratic pieces.
    pen.SetLinePen(true, kWarpActiveLine);
    const auto map = [&](const TPoint2D& p) { return Map(b, p); };
    for (float y : {0.0f, kWarpBoxSize}) {
      pen.MappedLine(map, {0, y}, {100, y}, 10);
      pen.MappedLine(map, {100, y}, {kWarpBoxSize, y}, 10);
    }
  }
  DrawNodes(pen, block, active, {1, 2, 3, 4, 5, 6, 7, 8});
}

}  // namespace zn
