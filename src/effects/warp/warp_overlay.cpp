/*
 * Draws a warp's guide lines and handle markers on a canvas held by reference. Frame-space points
 * go through Include, which turns each into a screen point and adds it to the drawn area before it
 * is used. The line methods draw with the pen last set on that canvas, while squares, crosses and
 * filled squares set a mode of their own, so the line pen has to be set again after such a marker.
 */
#include "effects/warp/warp_overlay.h"

#include <cmath>
#include <numbers>

namespace zn {
namespace {

// Chords of a drawn circle.
constexpr int32_t kCircleSteps = 72;

}  // namespace

TWarpOverlayPen::TWarpOverlayPen(TCanvasEx& canvas, const IMatrix& view, const TAffineMatrix& frame)
    : canvas_(canvas), view_(view), frame_(frame) {}

TPoint2D TWarpOverlayPen::Include(const TPoint2D& p) {
  const TPoint2D at = ToScreen(p);
  canvas_.IncludePointF(at);
  return at;
}

void TWarpOverlayPen::Line(const TPoint2D& a, const TPoint2D& b) {
  canvas_.DrawToF(Include(a), true);
  canvas_.DrawToF(Include(b), false);
}

void TWarpOverlayPen::MappedLine(const std::function<TPoint2D(const TPoint2D&)>& map, const TPoint2D& from,
                                 const TPoint2D& to, int32_t steps) {
  // Both ends are drawn, so 20 steps give 21 points. Steps has to be positive: 0 would divide 0 by
  // 0.
  for (int32_t i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    canvas_.DrawToF(Include(map({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t})), i == 0);
  }
}

void TWarpOverlayPen::Circle(float radius) {
  for (int32_t i = 0; i <= kCircleSteps; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSteps;
    canvas_.DrawToF(Include({radius * std::cos(a), radius * std::sin(a)}), i == 0);
  }
}

TPoint2D TWarpOverlayPen::LineBeyond(const TPoint2D& a, const TPoint2D& b, float pixels) {
  const TPoint2D from = Include(a), to = ToScreen(b);
  const float length = std::hypot(to.X - from.X, to.Y - from.Y);
  // The ratio is taken on the screen, so the extra length does not depend on the zoom: 100 pixels
  // carried 10 further give k = 1.1. Coinciding points have no direction, and k = 1 leaves the end
  // where they are.
  const float k = length > 0 ? (length + pixels) / length : 1;
  const TPoint2D end{from.X + (to.X - from.X) * k, from.Y + (to.Y - from.Y) * k};
  canvas_.DrawToF(from, true);
  canvas_.DrawToF(end, false);
  canvas_.IncludePointF(end);
  return end;
}

void TWarpOverlayPen::SquareOnScreen(const TPoint2D& at, bool active) {
  canvas_.SetPenMode(pmNot, false, clBlue);
  canvas_.DrawSquareF(at, active ? -3 : -2);
  // The point is on the screen already; Include would transform it a second time.
  canvas_.IncludePointF(at);
}

void TWarpOverlayPen::Cross(const TPoint2D& p, TPenMode mode, TColor32 color, int32_t halfSize) {
  canvas_.SetPenMode(mode, false, color);
  canvas_.DrawCrossF(Include(p), halfSize);
}

void TWarpOverlayPen::NodeCross(const TPoint2D& p, bool active, TColor32 color) {
  if (active)
    Cross(p, pmNotXor, color, 7);
  else
    Cross(p, pmNot, kWarpGrey, 5);
}

void TWarpOverlayPen::InvertedSquare(const TPoint2D& p, bool active) {
  canvas_.DrawInvertedSquareF(Include(p), active ? 3 : 2);
}

void TWarpOverlayPen::FilledSquare(const TPoint2D& p) {
  canvas_.SetPenMode(pmNotXor, false, kWarpActiveLine);
  canvas_.FillSquareF(Include(p), 2);
}

}  // namespace zn
