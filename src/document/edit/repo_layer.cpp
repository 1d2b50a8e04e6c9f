/*
 * Turns pointer drags on the transform frame into a matrix. SetBounds fixes the rectangle and the
 * handles it offers, hit testing maps a point to a handle and an operation, and SetOperation or
 * BeginTransform records where the drag began. TrackTransform then rebuilds the matrix from that
 * start point and the unchanged Bounds at each pointer event, so rounding errors do not pile up.
 * Dragging the origin changes Origin instead of the matrix, and later rotations turn about it.
 * Scale is document units per pixel throughout, so gaps, pick radii and dead zones keep their size
 * on screen.
 */
#include "document/edit/repo_layer.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

constexpr double kPi = std::numbers::pi;
// Handles sit this many pixels outside the rectangle; the special handles
// farther out.
constexpr float kHandleGap = 11;
constexpr float kMoveHandleGap = 22;
constexpr float kRotateHandleGap = 24;
constexpr float kPickRadius = 8;
constexpr float kCornerPickRadius = 12;
// Dead zones of constrained moves and of skews, in pixels.
constexpr float kAxisLockPixels = 8;
constexpr float kSkewDeadPixels = 6;
// Rectangles smaller than this do not come out of a resize; the corner map
// widens collapsed sides to it.
constexpr double kMinSide = 0.1;

// Counts representable floats between the side and zero, so rounding residue passes for zero while
// a tiny real length does not. Works for negative sides too.
bool NonZeroSide(float side, int32_t ulps) { return UlpDistanceAbs(side, 0.0f) > ulps; }

bool IsCorner(uint16_t h) {
  return h == kHandleTopLeft || h == kHandleTopRight || h == kHandleBottomLeft || h == kHandleBottomRight;
}
bool IsEdge(uint16_t h) {
  return h == kHandleTopCentre || h == kHandleBottomCentre || h == kHandleLeftCentre || h == kHandleRightCentre;
}

float Distance(const TPoint2D& a, const TPoint2D& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

TMatrixElements Translation(double dx, double dy) {
  TMatrixElements m;
  XformTranslate(m, dx, dy);
  return m;
}

// The affine map of corners (left, bottom), (left, top), (right, bottom) of
// From onto D0, D1, D2; the identity when no such map exists.
TMatrixElements MapCorners(const TRect2D& from, const TPoint2D& d0, const TPoint2D& d1, const TPoint2D& d2) {
  TMatrixElements m;
  // Three corners fix an affine map; the fourth follows as the parallelogram's remaining corner.
  XformFromBoxes(m, from.Left, from.Bottom, from.Left, from.Top, from.Right, from.Bottom, d0.X, d0.Y, d1.X, d1.Y,
                 d2.X, d2.Y, kMinSide);
  double x = 0, y = 0;
  XformApplyD(m, x, y, from.Left, from.Top);
  // A failed fit shows up as a non-finite result or as a top-left corner more than 0.01 off its
  // target. The identity then leaves the frame as it was.
  const bool maps = std::isfinite(x) && std::isfinite(y) && std::fabs(x - d1.X) < 1e-2 && std::fabs(y - d1.Y) < 1e-2;
  return maps ? m : TMatrixElements{};
}

TPoint2D Apply(const TMatrixElements& m, float x, float y) {
  double ox = 0, oy = 0;
  XformApplyD(m, ox, oy, x, y);
  return {static_cast<float>(ox), static_cast<float>(oy)};
}

// Both values are passed even when the format uses one; printf ignores the surplus argument.
// Longer text is cut to the buffer.
std::string Printf(const char* format, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// Each instance paints and cuts its own set of images, so constructing a layer costs more than its
// fields suggest.
TRepoLayer::TRepoLayer() : HandleBitmaps(CutRepoDots(MakeRepoDots())) {}

void TRepoLayer::SetBounds(const TRect2D& r) {
  // Both masks are rebuilt from scratch, since a previous rectangle may have offered other
  // handles. The move and rotate bits are set even for an empty rectangle, where the hit test
  // refuses everything because Active is false.
  SizeHandles = kHandleMoveH | kHandleMoveV | kHandleRotate;
  RotateHandles = 0;
  Bounds = r;
  Width = r.Right - r.Left;
  Height = r.Bottom - r.Top;
  Origin = {};
  if (NonZeroSide(Width, 3)) {
    SizeHandles |= kHandleLeft | kHandleHCentre | kHandleRight;
    RotateHandles |= kHandleLeft | kHandleRight | kHandleVCentre;
  }
  if (NonZeroSide(Height, 3)) {
    SizeHandles |= kHandleTop | kHandleVCentre | kHandleBottom;
    RotateHandles |= kHandleHCentre | kHandleTop | kHandleBottom;
  }
  // Looser than the tests above (1 step instead of 3), so one usable side is enough: a line is
  // active, a point is not.
  Active = NonZeroSide(Width, 1) || NonZeroSide(Height, 1);
  if (!Active) return;
  Origin = {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  SizeHandles |= kHandleCentre;
  RotateHandles |= kHandleOrigin | kHandleLeft | kHandleRight | kHandleTop | kHandleBottom;
  // Skew handles sit on the edge midpoints: they need both sides.
  if ((RotateHandles & kHandleCentre) != kHandleCentre) RotateHandles &= ~kHandleCentre;
}

TPoint2D TRepoLayer::GetHandlePoint(uint16_t handle, float scale) const {
  switch (handle) {
    case kHandleOrigin:
      return Origin;
    case kHandleMoveH:
      return {Bounds.Left - kMoveHandleGap * scale, Bounds.Top};
    case kHandleMoveV:
      return {Bounds.Left, Bounds.Top - kMoveHandleGap * scale};
    case kHandleRotate:
      return {Bounds.Right + kRotateHandleGap * scale, Bounds.Top - kRotateHandleGap * scale};
    default:
      break;
  }
  // The horizontal and vertical bits of the handle set X and Y independently. With bounds (0, 0)
  // to (100, 40) and scale 0.5 the gap is 5.5, and the bottom right handle lies at (105.5, 45.5).
  const float s = kHandleGap * scale;
  TPoint2D p;
  if (handle & kHandleLeft) p.X = Bounds.Left - s;
  if (handle & kHandleHCentre) p.X = (Bounds.Left + Bounds.Right) / 2;
  if (handle & kHandleRight) p.X = Bounds.Right + s;
  if (handle & kHandleTop) p.Y = Bounds.Top - s;
  if (handle & kHandleVCentre) p.Y = (Bounds.Top + Bounds.Bottom) / 2;
  if (handle & kHandleBottom) p.Y = Bounds.Bottom + s;
  return p;
}

uint16_t TRepoLayer::HitTestHandle(const TPoint2D& p, float scale) const {
  if (!Active) return 0;
  // Resizing can mirror the rectangle, so Left may exceed Right; min and max accept either order.
  const bool inside = p.X >= std::min(Bounds.Left, Bounds.Right) && p.X <= std::max(Bounds.Left, Bounds.Right) &&
                      p.Y >= std::min(Bounds.Top, Bounds.Bottom) && p.Y <= std::max(Bounds.Top, Bounds.Bottom);
  const uint16_t centre = Mode == 1 ? kHandleOrigin : kHandleCentre;
  // Tested first and without consulting the allowed handles, so the centre or origin wins wherever
  // pick circles overlap.
  if (Distance(p, GetHandlePoint(centre, scale)) <= kPickRadius * scale) return centre;
  struct Pick {
    uint16_t handle;
    float radius;
  };
  static constexpr Pick kOrder[] = {
      {kHandleTopCentre, kPickRadius},        {kHandleBottomCentre, kPickRadius},
      {kHandleLeftCentre, kPickRadius},       {kHandleRightCentre, kPickRadius},
      {kHandleBottomRight, kCornerPickRadius}, {kHandleTopRight, kCornerPickRadius},
      {kHandleTopLeft, kCornerPickRadius},    {kHandleBottomLeft, kCornerPickRadius},
      {kHandleMoveH, kPickRadius},            {kHandleMoveV, kPickRadius},
      {kHandleRotate, kCornerPickRadius},
  };
  const uint16_t allowed = AllowedHandles();
  // The first match wins, not the nearest, so the table order decides overlaps. On a 10 x 10 frame
  // at the zero point and scale 1, the point (12, -11) is 7 from the top centre handle and 9 from
  // the top right one; both are in reach and the edge handle is taken.
  for (const Pick& pick : kOrder) {
    if ((pick.handle & allowed) != pick.handle) continue;
    if (Distance(p, GetHandlePoint(pick.handle, scale)) <= pick.radius * scale) return pick.handle;
  }
  return inside ? kHandleInside : 0;
}

uint8_t TRepoLayer::HitTestOperation(const TPoint2D& p, float scale) const {
  const uint16_t h = HitTestHandle(p, scale);
  if (h == 0 || h == kHandleInside) return kRepoNone;
  // Mode 0 moves and resizes, with one separate handle for rotation. In the other mode the corners
  // rotate, the edge midpoints skew and the origin can be dragged.
  if (Mode == 0) {
    if (h == kHandleRotate) return kRepoRotate;
    if (h == kHandleMoveH || h == kHandleMoveV || h == kHandleCentre) return kRepoMove;
    return (h & SizeHandles) == h ? kRepoResize : kRepoNone;
  }
  if ((h & RotateHandles) != h) return kRepoNone;
  if (IsCorner(h)) return kRepoRotate;
  if (h == kHandleOrigin) return kRepoMoveOrigin;
  return IsEdge(h) ? kRepoSkew : kRepoNone;
}

bool TRepoLayer::BeginTransform(uint8_t allowed, const TPoint2D& p, float scale) {
  uint8_t operation = HitTestOperation(p, scale);
  // A press away from the handles, inside the frame or not, becomes a move if the owner permits
  // moves. Allowed holds one bit per operation number.
  if (operation == kRepoNone && (allowed & (1u << kRepoMove))) operation = kRepoMove;
  // Stored even when the operation is not allowed, so the caller has to go by the result.
  SetOperation(operation, HitTestHandle(p, scale), p);
  return (allowed & (1u << operation)) != 0;
}

void TRepoLayer::SetOperation(uint8_t operation, uint16_t handle, const TPoint2D& p) {
  Operation = operation;
  StartPoint = p;
  StartOrigin = Origin;
  Handle = handle;
  // Back to the identity: the matrix describes the current drag alone.
  Matrix = {};
}

uint8_t TRepoLayer::ModifierOptions(uint8_t shift) {
  uint8_t options = kRepoSnap;
  // Proportions are kept by default and Alt releases them. Snap is set regardless of the keys, but
  // the tracking methods skip it when Ctrl sets the constrain option.
  if (!(shift & kAltKey)) options |= kRepoKeepProportions;
  if (shift & kShiftKey) options |= kRepoSymmetric;
  if (shift & kCtrlKey) options |= kRepoConstrain;
  return options;
}

// Stores the guide of a snapped axis only; the other keeps the kNoSnapGuide that TrackTransform
// put there.
void TRepoLayer::KeepGuide(uint8_t flags, const TPoint2D& guide) {
  if (flags & (kSnapLeft | kSnapRight | kSnapHCentre)) SnapGuide.X = guide.X;
  if (flags & (kSnapTop | kSnapBottom | kSnapVCentre)) SnapGuide.Y = guide.Y;
}

uint8_t TRepoLayer::TrackTransform(const TPoint2D& p, uint8_t options, float scale) {
  SnapFlags = 0;
  SnapGuide = {kNoSnapGuide, kNoSnapGuide};
  TMatrixElements next;
  switch (Operation) {
    case kRepoMoveOrigin:
      return TrackOrigin(p, options, scale);
    case kRepoMove:
      next = TrackMove(p, options, scale);
      break;
    case kRepoRotate:
      next = TrackRotate(p, options);
      break;
    case kRepoSkew:
      next = TrackSkew(p, options, scale);
      break;
    case kRepoResize:
      next = TrackResize(p, options, scale);
      break;
    default:
      return 0;
  }
  // An unchanged matrix reports 0, so pointer events that alter nothing can be told apart.
  if (next == Matrix) return 0;
  Matrix = next;
  return kRepoMatrixChanged;
}

uint8_t TRepoLayer::TrackOrigin(const TPoint2D& p, uint8_t options, float scale) {
  TPoint2D target = p;
  if (options & kRepoConstrain) {
    const float xs[] = {Bounds.Left, (Bounds.Left + Bounds.Right) / 2, Bounds.Right};
    const float ys[] = {Bounds.Top, (Bounds.Top + Bounds.Bottom) / 2, Bounds.Bottom};
    // Picks the nearest of nine points: corners, edge midpoints and centre. On a tie the first one
    // found stays.
    float best = INFINITY;
    for (float x : xs)
      for (float y : ys)
        if (const float d = Distance(p, {x, y}); d < best) {
          best = d;
          target = {x, y};
        }
  } else if ((options & kRepoSnap) && OnSnapPoint) {
    TPoint2D shift, guide;
    SnapFlags = OnSnapPoint(p, 1 / scale, shift, guide);
    KeepGuide(SnapFlags, guide);
    target = {p.X + shift.X, p.Y + shift.Y};
  }
  const TPoint2D before = GetHandlePoint(kHandleOrigin, scale);
  Origin = target;
  return GetHandlePoint(kHandleOrigin, scale) == before ? 0 : kRepoOriginMoved;
}

TMatrixElements TRepoLayer::TrackMove(const TPoint2D& p, uint8_t options, float scale) {
  TPoint2D d{p.X - StartPoint.X, p.Y - StartPoint.Y};
  if (Handle == kHandleMoveH) d.Y = 0;
  if (Handle == kHandleMoveV) d.X = 0;
  if ((options & kRepoSnap) && !(options & kRepoConstrain) && OnSnapRect) {
    // The free move uses both axis masks together (0x2A | 0x54 = 0x7E).
    const uint8_t edges = Handle == kHandleMoveH ? 0x2A : Handle == kHandleMoveV ? 0x54 : 0x7E;
    const TRect2D moved{Bounds.Left + d.X, Bounds.Top + d.Y, Bounds.Right + d.X, Bounds.Bottom + d.Y};
    TPoint2D shift, guide;
    SnapFlags = OnSnapRect(moved, edges, 1 / scale, shift, guide);
    KeepGuide(SnapFlags, guide);
    d = {d.X + shift.X, d.Y + shift.Y};
  }
  if (options & kRepoConstrain) {
    // Small components drop to zero, which keeps a nearly straight move straight. At scale 0.5 the
    // limit is 4 units: (30, 3) becomes (30, 0), while (30, 5) stays diagonal.
    if (std::fabs(d.X) < kAxisLockPixels * scale) d.X = 0;
    if (std::fabs(d.Y) < kAxisLockPixels * scale) d.Y = 0;
  }
  return Translation(d.X, d.Y);
}

// The angles here follow the matrices (a positive sweep turns the x axis
// towards the y axis), so the selection turns with the pointer; the snap
// applies to the selection's resulting angle.
TMatrixElements TRepoLayer::TrackRotate(const TPoint2D& p, uint8_t options) const {
  const double sweep = std::atan2(p.Y - Origin.Y, p.X - Origin.X) -
                       std::atan2(StartPoint.Y - Origin.Y, StartPoint.X - Origin.X);
  // The selection may already be turned. Snapping works on base plus sweep, and base is taken off
  // again when the matrix is built, because the matrix holds this drag's share alone.
  const double base = BaseMatrix ? XformAngle(*BaseMatrix) : 0.0;
  double a = base + sweep;
  if (!(options & kRepoConstrain)) {
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    const double step = kPi / 8;
    // Steps are 22.5 degrees, and the added 3.75 lets an angle just below a step reach it. For
    // base 10 and sweep 33 degrees, a is 43: (43 + 3.75) / 22.5 truncates to 2, the step is 45,
    // and if RotateSnap is above 2 the matrix turns by 35.
    const double k = std::trunc((a + kPi / 48) / step);
    if (std::fabs(a - k * step) < RotateSnap * kPi / 180) a = k * step;
  }
  TMatrixElements m;
  XformRotateAbout(m, a - base, Origin.X, Origin.Y);
  return m;
}

TMatrixElements TRepoLayer::TrackSkew(const TPoint2D& p, uint8_t options, float scale) const {
  TPoint2D d{p.X - StartPoint.X, p.Y - StartPoint.Y};
  // Here the constrain option switches the dead zone off; without it small jitters do not skew.
  if (!(options & kRepoConstrain)) {
    if (std::fabs(d.X) < kSkewDeadPixels * scale) d.X = 0;
    if (std::fabs(d.Y) < kSkewDeadPixels * scale) d.Y = 0;
  }
  TPoint2D leftBottom{Bounds.Left, Bounds.Bottom};
  TPoint2D leftTop{Bounds.Left, Bounds.Top};
  TPoint2D rightBottom{Bounds.Right, Bounds.Bottom};
  // Moving one or two of the three corners shifts a whole side, as the fourth follows. With bounds
  // (0, 0) to (100, 40), dragging the top by 20 puts the left top at (20, 0) and the right top at
  // (120, 0).
  switch (Handle) {
    case kHandleLeftCentre:
      leftBottom.Y += d.Y;
      leftTop.Y += d.Y;
      break;
    case kHandleRightCentre:
      rightBottom.Y += d.Y;
      break;
    case kHandleTopCentre:
      leftTop.X += d.X;
      break;
    case kHandleBottomCentre:
      leftBottom.X += d.X;
      rightBottom.X += d.X;
      break;
    default:
      break;
  }
  // Keeps the three target corners from collapsing into a line, which no invertible map could
  // reach.
  if (std::fabs(rightBottom.X - leftBottom.X) < 0.001f) rightBottom.X += 10;
  if (std::fabs(leftTop.Y - leftBottom.Y) < 0.001f) leftTop.Y -= 10;
  return MapCorners(Bounds, leftBottom, leftTop, rightBottom);
}

TMatrixElements TRepoLayer::TrackResize(const TPoint2D& p, uint8_t options, float scale) {
  double dx = static_cast<double>(p.X) - StartPoint.X;
  double dy = static_cast<double>(p.Y) - StartPoint.Y;
  const double w = Width, h = Height;
  // Ties the signs of dx and dy: equal on the diagonal from top left to bottom right, opposite on
  // the other one.
  const double f = (Handle == kHandleTopLeft || Handle == kHandleBottomRight) ? 1 : -1;
  const bool proportional = (options & kRepoKeepProportions) && IsCorner(Handle) && w != 0;
  if (proportional) {
    // The longer side leads and the pointer's other coordinate is ignored. For 200 x 100, dragging
    // the top right corner by dx 40 gives dy = -20 and a frame of 240 x 120.
    if (std::fabs(w) >= std::fabs(h))
      dy = f * dx * h / w;
    else
      dx = f * dy * w / h;
  }
  const bool symmetric = (options & kRepoSymmetric) != 0;
  // Factors saying how far each edge follows the drag. In the symmetric case the opposite edge
  // gets -1, so dragging the right edge by 10 widens the frame by 20 about its centre.
  double kL = (Handle & kHandleLeft) ? 1 : 0, kR = (Handle & kHandleRight) ? 1 : 0;
  double kT = (Handle & kHandleTop) ? 1 : 0, kB = (Handle & kHandleBottom) ? 1 : 0;
  if (symmetric) {
    if (kL != 0) kR = -1;
    if (kR > 0) kL = -1;
    if (kT != 0) kB = -1;
    if (kB > 0) kT = -1;
  }
  if (options & kRepoConstrain) {
    // Rounds to multiples of half a side: at width 200 a dx of 130 becomes 100. A zero side is
    // skipped as it would divide by zero. Proportions survive, because both axes round the same
    // ratio.
    if (std::fabs(w / 2) > 1e-10) dx = (w / 2) * std::nearbyint(dx / (w / 2));
    if (std::fabs(h / 2) > 1e-10) dy = (h / 2) * std::nearbyint(dy / (h / 2));
  }
  // Captures dx and dy by reference, so the call after snapping sees the corrected values.
  auto resized = [&] {
    return TRect2D{static_cast<float>(Bounds.Left + kL * dx), static_cast<float>(Bounds.Top + kT * dy),
                   static_cast<float>(Bounds.Right + kR * dx), static_cast<float>(Bounds.Bottom + kB * dy)};
  };
  if ((options & kRepoSnap) && !(options & kRepoConstrain) && OnSnapRect) {
    const bool horizontal = (Handle & (kHandleLeft | kHandleRight)) != 0;
    const bool vertical = (Handle & (kHandleTop | kHandleBottom)) != 0;
    uint8_t edges = 0;
    if (symmetric) {
      if (horizontal) edges |= kSnapLeft | kSnapRight;
      if (vertical) edges |= kSnapTop | kSnapBottom;
    } else {
      if (Handle & kHandleLeft) edges |= kSnapLeft;
      if (Handle & kHandleTop) edges |= kSnapTop;
      if (Handle & kHandleRight) edges |= kSnapRight;
      if (Handle & kHandleBottom) edges |= kSnapBottom;
    }
    TPoint2D shift, guide;
    SnapFlags = OnSnapRect(resized(), edges, 1 / scale, shift, guide);
    KeepGuide(SnapFlags, guide);
    double sx = shift.X, sy = shift.Y;
    if (symmetric) {
      // The opposite edge moves the other way.
      if (((Handle & kHandleLeft) && (SnapFlags & kSnapRight)) || ((Handle & kHandleRight) && (SnapFlags & kSnapLeft)))
        sx = -sx;
      if (((Handle & kHandleTop) && (SnapFlags & kSnapBottom)) || ((Handle & kHandleBottom) && (SnapFlags & kSnapTop)))
        sy = -sy;
    }
    if (proportional) {
      // The larger shift wins and the other axis is derived from it, or snapping would spoil the
      // proportions.
      if (std::fabs(sx) > std::fabs(sy))
        sy = f * sx * h / w;
      else if (std::fabs(sy) > std::fabs(sx))
        sx = f * sy * w / h;
    }
    dx += sx;
    dy += sy;
  }
  TRect2D target = resized();
  // A side that the drag moves may not collapse; the frame of a line keeps
  // its zero side while the other one is resized.
  const bool widthMoves = kL != 0 || kR != 0;
  const bool heightMoves = kT != 0 || kB != 0;
  // Falling back to Bounds cancels the resize for this event. A drag past the opposite edge is
  // still accepted, since the size is compared without its sign: width 100 dragged by -150 gives a
  // mirrored width of -50.
  if ((widthMoves && std::fabs(target.Right - target.Left) < kMinSide) ||
      (heightMoves && std::fabs(target.Bottom - target.Top) < kMinSide))
    target = Bounds;
  return MapCorners(Bounds, {target.Left, target.Bottom}, {target.Left, target.Top}, {target.Right, target.Bottom});
}

// True only when the shape changes. False covers both no handle under the pointer and a cursor
// that is already right, and leaves Cursor untouched.
bool TRepoLayer::GetCursorAt(const TPoint2D& p, Qt::CursorShape& cursor, float scale) const {
  const uint16_t h = HitTestHandle(p, scale);
  if (h == 0 || h == kHandleInside) return false;
  Qt::CursorShape shape = Qt::PointingHandCursor;
  if (Mode == 1) {
    if (h == kHandleOrigin) shape = Qt::CrossCursor;
  } else {
    switch (h) {
      case kHandleMoveV:
        shape = Qt::SplitVCursor;
        break;
      case kHandleMoveH:
        shape = Qt::SplitHCursor;
        break;
      case kHandleCentre:
        shape = Qt::SizeAllCursor;
        break;
      case kHandleLeftCentre:
      case kHandleRightCentre:
        shape = Qt::SizeHorCursor;
        break;
      case kHandleTopCentre:
      case kHandleBottomCentre:
        shape = Qt::SizeVerCursor;
        break;
      case kHandleTopRight:
      case kHandleBottomLeft:
        shape = Qt::SizeBDiagCursor;
        break;
      case kHandleTopLeft:
      case kHandleBottomRight:
        shape = Qt::SizeFDiagCursor;
        break;
      default:
        break;
    }
  }
  if (shape == cursor) return false;
  cursor = shape;
  return true;
}

std::string TRepoLayer::GetStatusText(const TWorkSpace& units) const {
  if (!Active) return {};
  const int32_t f = kFormatAddSuffix;
  // Shown angles run opposite to the matrix angles: 30 degrees in the matrix reads as 330. The
  // outer fmod turns a full circle back into 0.
  double turned = std::fmod(2 * kPi - XformAngle(Matrix), 2 * kPi);
  switch (Operation) {
    case kRepoMoveOrigin:
      return "Moving Origin to:  " + units.FormatPosX(f, Origin.X) + ", " + units.FormatPosY(f, Origin.Y);
    case kRepoRotate:
      return "Rotating by:  " + units.FormatAngle(f, turned);
    case kRepoSkew:
      return Printf("Skewing: %.0f Deg.", turned * 180 / kPi, 0);
    default:
      break;
  }
  if (Mode != 0) return {};
  const TPoint2D topLeft = Apply(Matrix, Bounds.Left, Bounds.Top);
  if (Operation == kRepoMove)
    return "Moving to:  " + units.FormatPosX(f, topLeft.X) + ", " + units.FormatPosY(f, topLeft.Y) +
           "  ( Offset: " + units.FormatOffsetX(f, topLeft.X - Bounds.Left) + " , " +
           units.FormatOffsetY(f, topLeft.Y - Bounds.Top) + " )";
  if (Operation != kRepoResize) return {};
  const TPoint2D bottomRight = Apply(Matrix, Bounds.Right, Bounds.Bottom);
  const double w = bottomRight.X - topLeft.X, h = bottomRight.Y - topLeft.Y;
  // A side of no length has no percentage.
  std::string percent;
  // Going from 200 x 100 to 300 x 120 yields 150.00, 120.00; the closing line adds one percent
  // sign for both.
  auto addPercent = [&](double now, float before) {
    if (before == 0) return;
    if (!percent.empty()) percent += ", ";
    percent += Printf("%.2f", now / before * 100, 0);
  };
  addPercent(w, Width);
  addPercent(h, Height);
  return "Resizing to:  " + units.FormatLength(f, w) + " x " + units.FormatLength(f, h) + " ,  (" + percent + "%)";
}

}  // namespace zn
