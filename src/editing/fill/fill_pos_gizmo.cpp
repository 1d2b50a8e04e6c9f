/*
 * Turns pointer input into a moved frame or a changed list of colour stops. The constructor
 * converts the normalised fill points into a frame in document coordinates; handle positions, stop
 * positions and hit tests are then worked out from the current frame on demand. BeginDrag has to
 * come first, since it copies frame and stops and records what was hit. DragTo rebuilds its result
 * from those copies and the whole pointer offset, so rounding errors do not pile up over many
 * moves. EndDrag applies the last position, handles double clicks and converts the frame back to
 * fill points only if it differs from the start.
 */
#include "editing/fill/fill_pos_gizmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/api/edit_ids.h"
#include "drawing/view/cursor_ids.h"
#include "foundation/general_utils.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Tolerances in pixels: colour stops, handles, lines, the drag's dead zone.
constexpr float kStopRadius = 5;
// Like its neighbours, multiplied by the mouse data's Scale before it meets document distances: at
// Scale 0.5 a handle is caught within 4 document units.
constexpr float kHandleRadius = 8;
constexpr float kLineRadius = 4;
constexpr float kDeadZone = 2;

TPoint2D Mid(const TPoint2D& a, const TPoint2D& b) { return VecLerp(a, b, 0.5f); }
TPoint2D At(const TPoint2D& origin, const TPoint2D& dir, float t) { return VecAdd(origin, VecScale(dir, t)); }
TPoint2D MousePoint(const TMouseData& m) { return {m.X, m.Y}; }
float AngleOf(const TPoint2D& v) { return static_cast<float>(std::atan2(v.Y, v.X)); }
bool IsDoubleClick(const TMouseData& m) { return (m.Shift & ShiftBit(ssDouble)) != 0; }

// Stop positions count as moved when more than a few units in the last
// place apart.
bool StopMoved(float a, float b) { return !AlmostEqual(a, b); }

}  // namespace

// Both ends of the fading zone join up without a jump. With target 0 and tol 1, value 8 gives 0
// and value 24 stays 24; value 16 has fade 0.5, so g is 16 - 6 = 10 and the result is 6.
float SoftSnap(float value, float target, float tol) {
  const float e = std::fabs(value - target);
  // With a tol of 0 one of these two returns is taken, so the division below is not reached.
  if (e > 24 * tol) return value;
  if (e <= 8 * tol) return target;
  const float fade = (e - 8 * tol) / (16 * tol);
  const float g = e - fade * fade * 24 * tol;
  return value > target ? value - g : value + g;
}

float SnapAngle45(float a) {
  double b = a / kTurn;
  if (b < 0) b += 1;
  const double e = std::nearbyint(8 * b) / 8;
  if (std::fabs(e - b) >= 1.0 / 32) return a;
  double f = (e - b) * 32;
  f *= f;
  // f is the squared share of the zone, so the exact landing covers about 0.45 of 11.25 degrees,
  // or 5 degrees to either side.
  if (f < 0.2) f = 0;
  return static_cast<float>((b * f + e * (1 - f)) * kTurn);
}

// Members are initialised in the order the class declares them. FillToFrame reads bounds_, kind_
// and placement_, so these must stay declared before frame_, and the start copies after the
// members they copy.
TFillPosGizmo::TFillPosGizmo(const TRect2D& bounds, const TTriPoints& fillPoints, const TAffineMatrix& placement,
                             uint8_t kind, std::vector<float> stops)
    : bounds_(bounds),
      kind_(kind),
      fillPoints_(fillPoints),
      placement_(placement),
      stops_(std::move(stops)),
      inversePlacement_(AffineInvert(placement)),
      frame_(FillToFrame(fillPoints)),
      startFrame_(frame_),
      startStops_(stops_) {}

// ---- Fill points and frame -------------------------------------------------

TTriPoints TFillPosGizmo::FillToFrame(const TTriPoints& fillPoints) const {
  // The kind's geometry is worked out in the object's local coordinates; the placement is applied
  // last, to the finished frame.
  const TTriPoints f = MapPointsToRect(bounds_, fillPoints);
  TTriPoints frame = f;
  // With A (0, 0), B (4, 0) and C (0, 2) a texture gets the centre (2, 1), P1 (4, 1) and P2 (2,
  // 2).
  if (kind_ == kGizmoTexture) {
    // A is a corner, B and C the ends of the two edges leaving it.
    frame.P0 = Mid(f.P1, f.P2);
    frame.P1 = At(f.P1, VecSub(f.P2, f.P0), 0.5f);
    frame.P2 = At(f.P2, VecSub(f.P1, f.P0), 0.5f);
  } else if (kind_ == kGizmoLinear) {
    // A and B the ends of the gradient axis, C the end of the other
    // half-axis seen from A.
    const TPoint2D half = VecScale(VecSub(f.P1, f.P0), 0.5f);
    // P1 needs no change, as B already is the right edge's midpoint. A (0, 0), B (4, 0), C (0, 2)
    // give the centre (2, 0) and P2 (2, 2).
    frame.P0 = VecAdd(f.P0, half);
    frame.P2 = VecAdd(f.P2, half);
  }
  return AffineTransformTriPoints(placement_, frame);
}

// Undoes FillToFrame step by step, so a change to one needs the matching change in the other. For
// the texture frame (2, 1), (4, 1), (2, 2), u is (2, 0) and v is (0, 1), which gives back A (0,
// 0), B (4, 0) and C (0, 2).
TTriPoints TFillPosGizmo::FrameToFill(const TTriPoints& frame) const {
  const TTriPoints f = AffineTransformTriPoints(inversePlacement_, frame);
  const TPoint2D u = VecSub(f.P1, f.P0);
  const TPoint2D v = VecSub(f.P2, f.P0);
  TTriPoints fill = f;
  if (kind_ == kGizmoTexture)
    fill = {VecSub(VecSub(f.P0, u), v), VecSub(f.P1, v), VecSub(f.P2, u)};
  else if (kind_ == kGizmoLinear)
    fill = {VecSub(f.P0, u), f.P1, VecSub(f.P2, u)};
  return MapPointsFromRect(bounds_, fill);
}

TPoint2D TFillPosGizmo::FramePoint(float x, float y) const {
  const TPoint2D u = VecSub(frame_.P1, frame_.P0);
  const TPoint2D v = VecSub(frame_.P2, frame_.P0);
  return VecAdd(frame_.P0, VecAdd(VecScale(u, x), VecScale(v, y)));
}

TPoint2D TFillPosGizmo::GetHandlePos(int32_t handle) const {
  // Indexed by hit code, so the rows must keep the order of handles 0 to 8; y grows toward the
  // bottom edge.
  static constexpr float kSpots[9][2] = {{0, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                         {1, 0},  {-1, 1},  {0, 1},  {1, 1}};
  if (handle < kGizmoCentre || handle > kGizmoBottomRight) return {};
  return FramePoint(kSpots[handle][0], kSpots[handle][1]);
}

// ---- Colour stops ----------------------------------------------------------

TPoint2D TFillPosGizmo::StopParamToPoint(float t) const {
  // The clamp would put a deleted stop's -1 at the gradient's start, which is why HitTest skips
  // negative positions before asking.
  t = ClampSingle(t, 0, 1);
  switch (kind_) {
    case kGizmoTexture:
    case kGizmoLinear:
      return VecLerp(FramePoint(-1, 0), FramePoint(1, 0), t);
    case kGizmoRadial:
    case kGizmoSquare:
      return VecLerp(frame_.P0, frame_.P1, t);
    default: {
      // The minus sign makes the stops run from the right midpoint over the top. On a full turn t
      // = 0.25 is the top midpoint; on a half turn that is t = 0.5, and t = 1 is the left
      // midpoint.
      const double a = -t * (kind_ == kGizmoConicalFull ? kTurn : kTurn / 2);
      return FramePoint(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
    }
  }
}

float TFillPosGizmo::PointToStopParam(const TPoint2D& p) const {
  switch (kind_) {
    case kGizmoTexture:
    case kGizmoLinear:
      return ClampSingle(LineProjectParam(FramePoint(-1, 0), FramePoint(1, 0), p), 0, 1);
    case kGizmoRadial:
    case kGizmoSquare:
      return ClampSingle(LineProjectParam(frame_.P0, frame_.P1, p), 0, 1);
    default: {
      // m takes the unit axes to the frame, so untransforming p gives its place in frame units and
      // the angle comes out right even on a stretched or skewed frame.
      TAffineMatrix m;
      AffineMapTriPoints(MatrixAsTriPoints(TAffineMatrix{}), frame_, m);
      const TPoint2D q = AffineUntransformPt(m, p);
      double a = -std::atan2(q.Y, q.X);
      // Brings the angle into 0 to one turn. On a half turn, points below the axis then give t
      // above 1 and clamp to 1.
      if (a < 0) a += kTurn;
      const double t = a / (kind_ == kGizmoConicalFull ? kTurn : kTurn / 2);
      return ClampSingle(static_cast<float>(t), 0, 1);
    }
  }
}

bool TFillPosGizmo::IsInnerStop(int32_t index, size_t count) const {
  // Testing index first keeps a negative one from becoming huge in the cast, and adding 1 on the
  // left avoids count - 1 wrapping at an empty list. Of 3 stops only index 1 passes.
  return index >= 1 && static_cast<size_t>(index) + 1 < count;
}

// ---- Hit testing -----------------------------------------------------------

int32_t TFillPosGizmo::HitTest(const TMouseData& mouse) const {
  // Distances are compared squared. In each pass best shrinks with every closer candidate, so the
  // nearest wins and a tie goes to the one tested first.
  const TPoint2D p = MousePoint(mouse);
  const float s = mouse.Scale;
  // Deleted stops (negative positions) are no longer on the gradient.
  float best = (kStopRadius * s) * (kStopRadius * s);
  int32_t hit = kGizmoNoHit;
  for (int32_t i = 1; IsInnerStop(i, stops_.size()); ++i) {
    if (stops_[i] < 0) continue;
    const float d = PtDistSqr(StopParamToPoint(stops_[i]), p);
    if (d < best) best = d, hit = kGizmoStopBase + i;
  }
  if (hit != kGizmoNoHit) return hit;

  best = (kHandleRadius * s) * (kHandleRadius * s);
  for (int32_t h = kGizmoCentre; h <= kGizmoBottomRight; ++h) {
    const float d = PtDistSqr(GetHandlePos(h), p);
    if (d < best) best = d, hit = h;
  }
  if (hit != kGizmoNoHit) return hit;

  best = (kLineRadius * s) * (kLineRadius * s);
  const auto test = [&](const TPoint2D& a, const TPoint2D& b, int32_t code) {
    const float d = SegmentDistSqr(a, b, p);
    if (d < best) best = d, hit = code;
  };
  // The axis lines are tested before the edges and so win when both are equally near.
  if (kind_ == kGizmoLinear) test(FramePoint(-1, 0), FramePoint(1, 0), kGizmoLinearAxis);
  if (kind_ == kGizmoRadial || kind_ == kGizmoSquare) test(frame_.P0, frame_.P1, kGizmoRadiusLine);
  const TPoint2D tl = FramePoint(-1, -1), tr = FramePoint(1, -1), br = FramePoint(1, 1), bl = FramePoint(-1, 1);
  test(tl, tr, kGizmoTopEdge);
  test(tr, br, kGizmoRightEdge);
  test(br, bl, kGizmoBottomEdge);
  test(bl, tl, kGizmoLeftEdge);
  return hit;
}

bool TFillPosGizmo::GetHandleInfo(int32_t handle, int16_t& cursor, int32_t& stopIndex, std::string& caption) const {
  struct TInfo {
    int16_t Cursor;
    const char* Caption;
  };
  // Indexed by hit code 0 to 14; a new code below kGizmoStopBase needs its row in the same place.
  static constexpr TInfo kInfo[] = {
      {kGizmoMoveCursor, "Origin"}, {crSizeNWSE, ""},   {crSizeNS, "Top"},          {crHandPoint, "Rotate"},
      {crSizeWE, "Left"},           {crSizeWE, "Right"}, {crHSplit, "Skew"},         {crSizeNS, "Bottom"},
      {crSizeNWSE, "Size"},         {crSizeNS, "Top Frame"}, {crSizeNS, "Bottom Frame"}, {crSizeWE, "Left Frame"},
      {crSizeWE, "Right Frame"},    {crHandPoint, ""},  {crHandPoint, ""}};
  // Set before any return, so a false result still leaves -1 here, while cursor and caption stay
  // untouched.
  stopIndex = -1;
  if (handle >= kGizmoStopBase && handle - kGizmoStopBase < static_cast<int32_t>(stops_.size())) {
    stopIndex = handle - kGizmoStopBase;
    cursor = kGizmoStopCursor;
    caption = "Color Val: " + std::to_string(stopIndex);
    return true;
  }
  if (handle < 0 || handle > kGizmoRadiusLine) return false;
  cursor = kInfo[handle].Cursor;
  // The ends of a linear gradient's axis move like the centre.
  if (kind_ == kGizmoLinear && (handle == kGizmoLeft || handle == kGizmoRight)) cursor = kGizmoMoveCursor;
  caption = kInfo[handle].Caption;
  return true;
}

// ---- Dragging ----------------------------------------------------------------

bool TFillPosGizmo::BeginDrag(const TMouseData& mouse) {
  startFrame_ = frame_;
  startStops_ = stops_;
  activeHandle_ = HitTest(mouse);
  // Codes below the stop range end up negative and are raised to -1: 13 gives -87, then -1, while
  // 103 gives stop 3.
  activeStop_ = std::max(activeHandle_ - kGizmoStopBase, -1);
  downMouse_ = mouse;
  dragStarted_ = false;
  return activeHandle_ >= 0;
}

bool TFillPosGizmo::DragTo(const TMouseData& mouse) {
  const TPoint2D d = VecSub(MousePoint(mouse), MousePoint(downMouse_));
  if (!dragStarted_) {
    const float zone = kDeadZone * downMouse_.Scale;
    // Tested only until the drag has started; after that the pointer may return to the press point
    // and the frame follows it there.
    if (d.X * d.X + d.Y * d.Y < zone * zone) return false;
    dragStarted_ = true;
  }
  if (activeHandle_ >= kGizmoStopBase) {
    const int32_t i = activeHandle_ - kGizmoStopBase;
    // The offset is added to the stop's starting place, not replaced by the pointer's position, so
    // a stop gripped off its middle does not jump.
    if (IsInnerStop(i, stops_.size())) stops_[i] = PointToStopParam(VecAdd(StopParamToPoint(startStops_[i]), d));
  } else {
    frame_ = DraggedFrame(d);
  }
  return true;
}

uint8_t TFillPosGizmo::EndDrag(const TMouseData& mouse) {
  // Takes in the release position, which may differ from the last move; inside the dead zone it
  // changes nothing.
  DragTo(mouse);
  if (activeHandle_ < 0) return kGizmoNoChange;
  // The flag is read from the press, not from the release.
  const bool doubleClick = IsDoubleClick(downMouse_);
  if (activeHandle_ <= kGizmoStopBase) {
    if (doubleClick) return ToggleStop(mouse);
    if (SameTriPoints(frame_, startFrame_)) return kGizmoNoChange;
    fillPoints_ = FrameToFill(frame_);
    return kGizmoFrameChanged;
  }
  if (doubleClick)
    if (const uint8_t toggled = ToggleStop(mouse)) return toggled;
  if (stops_.size() != startStops_.size()) return kGizmoStopsAddedOrDeleted;
  if (IsInnerStop(activeStop_, stops_.size()) && StopMoved(stops_[activeStop_], startStops_[activeStop_]))
    return kGizmoStopMoved;
  return kGizmoNoChange;
}

uint8_t TFillPosGizmo::ToggleStop(const TMouseData& mouse) {
  if (kind_ == kGizmoTexture) return kGizmoNoChange;
  if (IsInnerStop(activeStop_, startStops_.size())) {
    // The entry is marked and not erased, so the indices of the other stops stay valid.
    stops_[activeStop_] = kDeletedStop;
    return kGizmoStopsAddedOrDeleted;
  }
  if (activeStop_ >= 0) return kGizmoNoChange;  // the end stops stay
  const float t = PointToStopParam(MousePoint(mouse));
  // PointToStopParam clamps, so a click beyond either end arrives here as exactly 0 or 1 and adds
  // nothing.
  if (t <= 0 || t >= 1) return kGizmoNoChange;
  stops_.push_back(t);
  activeStop_ = static_cast<int32_t>(stops_.size()) - 1;
  return kGizmoStopsAddedOrDeleted;
}

// Reads startFrame_ and not frame_, because d is the offset since the press; using frame_ would
// add the same movement again on each call.
TTriPoints TFillPosGizmo::DraggedFrame(const TPoint2D& d) const {
  switch (activeHandle_) {
    case kGizmoCentre:
    case kGizmoLinearAxis:
    case kGizmoRadiusLine:
      return TriPointsOffset(startFrame_, d);
    case kGizmoTopRight:
      return RotatedFrame(d);
    case kGizmoTop:
    case kGizmoTopEdge:
    case kGizmoBottom:
    case kGizmoBottomEdge:
    case kGizmoLeftEdge:
    case kGizmoRightEdge:
      return EdgeDraggedFrame(activeHandle_, d);
    case kGizmoLeft:
    case kGizmoRight:
      return SideHandleFrame(activeHandle_ == kGizmoRight, d);
    case kGizmoBottomLeft:
      return SkewedFrame(d);
    case kGizmoBottomRight:
      return ScaledFrame(d);
    default:
      return startFrame_;  // the top-left corner has no drag of its own
  }
}

TTriPoints TFillPosGizmo::RotatedFrame(const TPoint2D& d) const {
  const TPoint2D c = startFrame_.P0;
  const TPoint2D u = VecSub(startFrame_.P1, c);
  const TPoint2D v = VecSub(startFrame_.P2, c);
  const TPoint2D toCorner = VecSub(u, v);
  const float a1 = AngleOf(toCorner);
  const float a2 = AngleOf(VecAdd(toCorner, d));
  const float a0 = AngleOf(u);
  // The new direction of the centre-to-P1 axis is snapped, not the angle turned. If that axis
  // starts at 10 degrees and the corner is turned by 37, the sum 47 snaps to 45 and the frame
  // turns by 35.
  return TriPointsRotate(startFrame_, c, SnapAngle45(a0 + a2 - a1) - a0);
}

// One edge follows the pointer along the axis across it while the opposite
// edge stays; the frame pulls toward a square (the dragged side as long as
// the other) within 8 document units, measured in the axis's parameter.
TTriPoints TFillPosGizmo::EdgeDraggedFrame(int32_t code, const TPoint2D& d) const {
  const TTriPoints& s = startFrame_;
  const TPoint2D u = VecSub(s.P1, s.P0);
  const TPoint2D v = VecSub(s.P2, s.P0);
  const bool vertical = code == kGizmoTop || code == kGizmoTopEdge || code == kGizmoBottom || code == kGizmoBottomEdge;
  const bool towardMinus = code == kGizmoTop || code == kGizmoTopEdge || code == kGizmoLeftEdge;
  const TPoint2D axis = vertical ? v : u;
  const TPoint2D other = vertical ? u : v;
  const float axisLength = VecLength(axis);
  const TPoint2D fixed = towardMinus ? VecAdd(s.P0, axis) : VecSub(s.P0, axis);
  const TPoint2D moving = towardMinus ? VecSub(s.P0, axis) : VecAdd(s.P0, axis);
  const float t = LineProjectParam(fixed, moving, VecAdd(moving, d));
  // Has to precede the divisions by axisLength below.
  if (t == kNoProjection || axisLength == 0) return s;  // no axis to drag along
  // t runs from 0 at the fixed edge to 1 at the moving edge's old place, a length of 2 *
  // axisLength. Dragging the right edge with half-axes 50 and 30, square is 0.6 and one document
  // unit is 0.01, so t from 0.52 to 0.68 gives a side of 60, equal to the other.
  const float square = VecLength(other) / axisLength;
  const TPoint2D moved = VecLerp(fixed, moving, SoftSnap(t, square, 1 / (2 * axisLength)));
  TTriPoints f = s;
  if (vertical) {
    // For a top drag P2 is itself the fixed midpoint and keeps its value; a left drag leaves P1
    // alone for the same reason.
    if (towardMinus)
      f.P0 = Mid(fixed, moved);
    else {
      f.P2 = moved;
      if (kind_ == kGizmoTexture) f.P0 = Mid(fixed, moved);  // gradients keep their centre
    }
    // Rebuilt from the new centre, so the half-axis not being dragged keeps its length and
    // direction.
    f.P1 = VecAdd(f.P0, u);
  } else {
    f.P0 = Mid(fixed, moved);
    if (!towardMinus) f.P1 = moved;
    f.P2 = VecAdd(f.P0, v);
  }
  return f;
}

// The left or right edge midpoint follows the pointer, pulled into line
// with the opposite midpoint horizontally and vertically; the other
// half-axis keeps its length and its angle to the dragged axis.
TTriPoints TFillPosGizmo::SideHandleFrame(bool right, const TPoint2D& d) const {
  const TTriPoints& s = startFrame_;
  const TPoint2D u = VecSub(s.P1, s.P0);
  const TPoint2D v = VecSub(s.P2, s.P0);
  const TPoint2D fixed = right ? VecSub(s.P0, u) : s.P1;
  TPoint2D moved = VecAdd(right ? s.P1 : VecSub(s.P0, u), d);
  // One pixel in document units, so this pull has the same reach on screen at every zoom, unlike
  // the edge drag's.
  const float tol = downMouse_.Scale;
  moved.Y = SoftSnap(moved.Y, fixed.Y, tol);
  moved.X = SoftSnap(moved.X, fixed.X, tol);
  // The sign is chosen so that newU points from the left midpoint to the right one whichever
  // handle is dragged.
  const TPoint2D newU = VecScale(right ? VecSub(moved, fixed) : VecSub(fixed, moved), 0.5f);
  // The rotation leaves newV as long as newU, so its length is set back to that of v.
  const TPoint2D newV = VecSetLength(VecRotate(newU, VecAngleBetween(u, v)), VecLength(v));
  TTriPoints f;
  f.P0 = Mid(fixed, moved);
  f.P1 = right ? moved : fixed;
  f.P2 = VecAdd(f.P0, newV);
  return f;
}

// The bottom-left corner slides along the bottom edge, pulled back to the
// unskewed place (below the left midpoint) within 8 document units.
TTriPoints TFillPosGizmo::SkewedFrame(const TPoint2D& d) const {
  const TTriPoints& s = startFrame_;
  const TPoint2D u = VecSub(s.P1, s.P0);
  const TPoint2D v = VecSub(s.P2, s.P0);
  const TPoint2D br = VecAdd(s.P0, VecAdd(u, v));
  const TPoint2D bl = VecAdd(VecSub(s.P0, u), v);
  const float t = LineProjectParam(br, bl, VecAdd(bl, d));
  const float uLength = VecLength(u);
  if (t == kNoProjection || uLength == 0) return s;
  // The foot is the left midpoint projected on the bottom edge, where t is 0 at br and 1 at bl.
  // With P0 (0, 0), u (50, 0) and v (10, 30) it lies at 1.1; snapping there puts the corner at
  // (-50, 30) and P2 at (0, 30), straight below the centre.
  const float tFoot = LineProjectParam(br, bl, VecSub(s.P0, u));
  TTriPoints f = s;
  // Adding u turns the corner back into the bottom midpoint. P0 and P1 stay, so only the direction
  // and length of v change.
  f.P2 = VecAdd(VecLerp(br, bl, SoftSnap(t, tFoot, 1 / (2 * uLength))), u);
  return f;
}

TTriPoints TFillPosGizmo::ScaledFrame(const TPoint2D& d) const {
  const TTriPoints& s = startFrame_;
  const TPoint2D u = VecSub(s.P1, s.P0);
  const TPoint2D v = VecSub(s.P2, s.P0);
  const TPoint2D tl = VecSub(VecSub(s.P0, u), v);
  const TPoint2D br = VecAdd(s.P0, VecAdd(u, v));
  // Only the movement along the diagonal counts, with 0 at the top-left and 1 at the old
  // bottom-right corner, so proportions and angles are kept.
  const float t = LineProjectParam(tl, br, VecAdd(br, d));
  if (t == kNoProjection) return s;
  TTriPoints f;
  if (kind_ == kGizmoTexture) {
    // Textures keep their top-left corner.
    f.P0 = Mid(tl, VecLerp(tl, br, t));
    f.P1 = At(f.P0, u, t);
    f.P2 = At(f.P0, v, t);
  } else {
    // Gradients keep their centre.
    const float k = (t - 0.5f) * 2;
    f.P0 = s.P0;
    f.P1 = At(f.P0, u, k);
    f.P2 = At(f.P0, v, k);
  }
  return f;
}

}  // namespace zn
