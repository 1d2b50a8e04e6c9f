#include "drawing/snapping/snap_logic.h"

#include <cmath>

#include "foundation/assertion.h"

namespace zn {

namespace {

// Distance in units of 40 pixels at which the pull has faded to nothing.
constexpr double kStrengthPixelFactor = 0.025;

// The fields of one axis of a TSnapData, with the names of that axis' edges,
// so that both axes share one implementation.
struct TSnapAxis {
  TSnapEdge Center;
  TSnapEdge NearEdge;  // left or top
  TSnapEdge FarEdge;   // right or bottom
  TSnapEdge& MovingEdge;
  TSnapEdge& TargetEdge;
  float& Snap;
  float& Offset;
  float& Dist;
  std::string& Hint;
};

TSnapAxis AxisX(TSnapData& d) {
  return {seCenterX, seLeft, seRight, d.XEdge, d.XTargetEdge, d.SnapX, d.OffsetX, d.DistX, d.XHint};
}

TSnapAxis AxisY(TSnapData& d) {
  return {seCenterY, seTop, seBottom, d.YEdge, d.YTargetEdge, d.SnapY, d.OffsetY, d.DistY, d.YHint};
}

// One target rectangle's side of a snap run.
struct TSnapTarget {
  TSnapEdges Edges;
  const std::string& Hint;
  float Scale;
};

// Records target coordinate T (edge Edge) for moving coordinate V when it is
// strictly better than the axis' best candidate so far.
bool TrySnap(TSnapAxis& axis, const TSnapTarget& target, TSnapEdge edge, float t, float v) {
  if (!target.Edges.Contains(edge)) return false;
  const float weight = SnapWeight(target.Scale, 0.0f, v - t);
  if (weight >= axis.Dist) return false;
  const float shift = t - v;
  // The same shift once more is no new candidate.
  if (shift == axis.Offset) return false;
  float offset = 0.0f;
  float strength = 0.0f;
  if (!SnapStrength(target.Scale, t, v, offset, strength)) return false;
  axis.TargetEdge = edge;
  axis.Snap = t;
  axis.Offset = shift * strength;
  axis.Dist = weight;
  // A partial pull does not name its target.
  axis.Hint = strength < 1.0f ? std::string() : target.Hint;
  return true;
}

// Tries the centre, the near and the far edge of the target span [Lo, Hi],
// always all three, so that the nearest of them wins (the first on a tie).
bool SnapToSpan(TSnapAxis& axis, const TSnapTarget& target, float v, float lo, float hi) {
  bool accepted = TrySnap(axis, target, axis.Center, (lo + hi) / 2, v);
  accepted |= TrySnap(axis, target, axis.NearEdge, lo, v);
  accepted |= TrySnap(axis, target, axis.FarEdge, hi, v);
  return accepted;
}

// Tries the moving span's centre, near and far edge in turn (those in
// MovingEdges); the first that snaps is recorded and ends the row.
void SnapSpanToSpan(TSnapAxis& axis, const TSnapTarget& target, TSnapEdges movingEdges, float movingLo, float movingHi,
                    float targetLo, float targetHi) {
  const struct {
    TSnapEdge Edge;
    float Value;
  } moving[] = {{axis.Center, (movingLo + movingHi) / 2}, {axis.NearEdge, movingLo}, {axis.FarEdge, movingHi}};
  for (const auto& m : moving) {
    if (movingEdges.Contains(m.Edge) && SnapToSpan(axis, target, m.Value, targetLo, targetHi)) {
      axis.MovingEdge = m.Edge;
      return;
    }
  }
}

// Reach of snapping in document units.
float ReachInDocUnits(float scale) { return kSnapReachPixels / scale; }

}  // namespace

void InitSnapData(TSnapData& data) { data = TSnapData{}; }

float SnapWeight(float scale, float dx, float dy) {
  const double sx = static_cast<double>(scale) * dx;
  const double sy = static_cast<double>(scale) * dy;
  const double w = sx * sx + sy * sy;
  if (w > static_cast<double>(kSnapReachPixels) * kSnapReachPixels) return kSnapNoCandidate;
  return static_cast<float>(w + 1.0);
}

bool SnapStrength(float scale, float target, float value, float& offset, float& strength) {
  offset = target - value;
  const double d = static_cast<double>(offset) * scale * kStrengthPixelFactor;
  if (std::fabs(d) > 1.0) {
    offset = 0.0f;
    strength = 0.0f;
    return false;
  }
  // 1 at distance 0, 0 at 40 pixels; a pull above one half is a full pull.
  const double pull = 1.05 * (0.05 / (d * d * d * d + 0.05) - 1.0 / 21.0);
  strength = pull > 0.5 ? 1.0f : static_cast<float>(pull);
  return true;
}

void SnapRectToRect(const TRect2D& moving, const TRect2D& target, TSnapEdges movingEdges, TSnapData& data,
                    const std::string& hint, TSnapEdges targetEdges, float scale) {
  ZN_ASSERT(scale != 0.0f);
  const TRect2D m = RectNormalize(moving);
  const TRect2D t = RectNormalize(target);
  if (!RectsOverlap(m, t, ReachInDocUnits(scale))) return;
  const TSnapTarget snapTarget{targetEdges, hint, scale};
  TSnapAxis x = AxisX(data);
  SnapSpanToSpan(x, snapTarget, movingEdges, m.Left, m.Right, t.Left, t.Right);
  TSnapAxis y = AxisY(data);
  SnapSpanToSpan(y, snapTarget, movingEdges, m.Top, m.Bottom, t.Top, t.Bottom);
}

void SnapPointToRect(const TPoint2D& p, const TRect2D& target, TSnapEdges targetEdges, TSnapData& data,
                     const std::string& hint, float scale) {
  ZN_ASSERT(scale != 0.0f);
  const TRect2D t = RectNormalize(target);
  if (!PtInRect2D(p, t, ReachInDocUnits(scale))) return;
  const TSnapTarget snapTarget{targetEdges, hint, scale};
  TSnapAxis x = AxisX(data);
  if (SnapToSpan(x, snapTarget, p.X, t.Left, t.Right)) data.XEdge = seCenterX;
  TSnapAxis y = AxisY(data);
  if (SnapToSpan(y, snapTarget, p.Y, t.Top, t.Bottom)) data.YEdge = seCenterY;
}

}  // namespace zn
