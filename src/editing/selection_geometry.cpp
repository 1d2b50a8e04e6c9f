/*
 * Translates between a selection's bounding rectangle and the single numbers a user reads or
 * edits, and builds the matrices for such changes. SelectionValueOf reads a property from the
 * rectangle; SelectionChangeFor goes the other way and describes the edit as a move, rotation or
 * resize with a target rectangle. RectToRectMatrix can express the step from the old rectangle to
 * the target, and RotationAbout a turn. Anchors are numbered 0 to 8 row by row, so anchor % 3 is
 * the column and anchor / 3 the row.
 */
#include "editing/selection_geometry.h"

#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/affine_matrix.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// Keeps the anchor column's edge (left, centre or right) where it is.
void SetWidthAbout(TRect2D& r, float width, int32_t column) {
  // For a rectangle from 10 to 30 and a new width of 10, column 0 gives 10 to 20, column 1 gives
  // 15 to 25 and column 2 gives 20 to 30.
  const float left = column == 0 ? r.Left : column == 1 ? (r.Left + r.Right - width) / 2 : r.Right - width;
  r.Left = left;
  r.Right = left + width;
}

void SetHeightAbout(TRect2D& r, float height, int32_t row) {
  const float top = row == 0 ? r.Top : row == 1 ? (r.Top + r.Bottom - height) / 2 : r.Bottom - height;
  r.Top = top;
  r.Bottom = top + height;
}

TRect2D MovedBy(const TRect2D& r, float dx, float dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// A wanted size of almost zero also counts as no change, so the caller drops it instead of
// collapsing the selection.
bool SameSize(float now, float wanted) { return AlmostEqual(now, wanted) || AlmostZero(wanted); }

}  // namespace

TRef<IMatrix> RectToRectMatrix(const TRect2D& from, const TRect2D& to) {
  const float w = from.Right - from.Left, h = from.Bottom - from.Top;
  // A side of zero length has no ratio, so it keeps scale 1 and is just moved. Mapping 10..30 onto
  // 10..50 gives a scale of 2 and an offset of -10, which takes 30 to 50.
  const float sx = w != 0 ? (to.Right - to.Left) / w : 1;
  const float sy = h != 0 ? (to.Bottom - to.Top) / h : 1;
  return TMatrixObj::CreateScaleOffset(sx, sy, to.Left - from.Left * sx, to.Top - from.Top * sy);
}

TRef<IMatrix> RotationAbout(const TPoint2D& centre, float angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  TMatrixElements e;
  e.M11 = static_cast<float>(c);
  e.M12 = static_cast<float>(s);
  e.M21 = static_cast<float>(-s);
  e.M22 = static_cast<float>(c);
  // The offsets cancel the rotation's effect on the centre, which therefore stays fixed. For a
  // quarter turn about (10, 5) they are 15 and -5.
  e.DX = static_cast<float>(centre.X - c * centre.X + s * centre.Y);
  e.DY = static_cast<float>(centre.Y - s * centre.X - c * centre.Y);
  return TMatrixObj::CreateFromElements(e);
}

// Gives the matrix to apply after Placement that removes its rotation and skew but keeps its
// scales and the placed centre of the local bounds.
TRef<IMatrix> ResetTransformMatrix(const TAffineMatrix& placement, const TRect2D& localBounds) {
  TAffineParams parts;
  AffineDecompose(placement, parts);
  const TPoint2D centre{(localBounds.Left + localBounds.Right) / 2, (localBounds.Top + localBounds.Bottom) / 2};
  const TPoint2D placed = AffineTransformPt(placement, centre);
  const auto sx = static_cast<float>(parts.ScaleX), sy = static_cast<float>(parts.ScaleY);
  TAffineMatrix upright;
  // The offset is chosen so that the local centre lands where Placement already puts it.
  AffineScaleOffset(upright, sx, sy, placed.X - centre.X * sx, placed.Y - centre.Y * sy);
  const TTriPoints unit{{0, 0}, {1, 0}, {0, 1}};
  TAffineMatrix change;
  // Three points fix an affine map, so mapping the placed unit triangle onto the upright one
  // yields the change without inverting Placement.
  AffineMapTriPoints(AffineTransformTriPoints(placement, unit), AffineTransformTriPoints(upright, unit), change);
  return TMatrixObj::CreateFromElements(AffineToElements(change));
}

// Anchor 5 has column 2 and row 1, which is the middle of the right edge.
TPoint2D AnchorPoint(const TRect2D& r, int32_t anchor) {
  const int32_t column = anchor % 3, row = anchor / 3;
  const float x = column == 0 ? r.Left : column == 1 ? (r.Left + r.Right) / 2 : r.Right;
  const float y = row == 0 ? r.Top : row == 1 ? (r.Top + r.Bottom) / 2 : r.Bottom;
  return {x, y};
}

std::optional<float> SelectionValueOf(int32_t id, const TRect2D& r, int32_t anchor) {
  switch (id) {
    case kPropSelLeftShown:
    case kPropSelLeft:
      return r.Left;
    case kPropSelTopShown:
    case kPropSelTop:
      return r.Top;
    case kPropSelRight:
      return r.Right;
    case kPropSelBottom:
      return r.Bottom;
    case kPropSelWidthShown:
    case kPropSelWidth:
      return r.Right - r.Left;
    case kPropSelHeightShown:
    case kPropSelHeight:
      return r.Bottom - r.Top;
    case kPropAnchorX:
      return AnchorPoint(r, anchor).X;
    case kPropAnchorY:
      return AnchorPoint(r, anchor).Y;
    case kPropSelCentreX:
      return (r.Left + r.Right) / 2;
    case kPropSelCentreY:
      return (r.Top + r.Bottom) / 2;
    // Rotation, moves and scales are relative edits with no lasting value in the rectangle, so
    // they read as neutral: 0 or 1.
    case kPropSelRotate:
    case kPropSelMoveX:
    case kPropSelMoveY:
      return 0.0f;
    case kPropSelScale:
    case kPropSelScaleWidth:
    case kPropSelScaleHeight:
      return 1.0f;
    default:
      return std::nullopt;
  }
}

// An empty result means that the property cannot be edited here, as with the Shown ids; a Kind of
// None means that it can, but that this value changes nothing.
std::optional<TSelectionChange> SelectionChangeFor(int32_t id, float value, const TRect2D& r, int32_t anchor,
                                                   bool keepProportions) {
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  const int32_t column = anchor % 3, row = anchor / 3;
  TSelectionChange change;
  change.Kind = TSelectionChange::Move;
  switch (id) {
    case kPropAnchorX:
      change.Target = MovedBy(r, value - AnchorPoint(r, anchor).X, 0);
      return change;
    case kPropAnchorY:
      change.Target = MovedBy(r, 0, value - AnchorPoint(r, anchor).Y);
      return change;
    case kPropSelLeft:
      change.Target = MovedBy(r, value - r.Left, 0);
      return change;
    case kPropSelTop:
      change.Target = MovedBy(r, 0, value - r.Top);
      return change;
    case kPropSelRight:
      change.Target = MovedBy(r, value - r.Right, 0);
      return change;
    case kPropSelBottom:
      change.Target = MovedBy(r, 0, value - r.Bottom);
      return change;
    case kPropSelCentreX:
      change.Target = MovedBy(r, value - (r.Left + r.Right) / 2, 0);
      return change;
    case kPropSelCentreY:
      change.Target = MovedBy(r, 0, value - (r.Top + r.Bottom) / 2);
      return change;
    case kPropSelMoveX:
      change.Target = MovedBy(r, value, 0);
      return change;
    case kPropSelMoveY:
      change.Target = MovedBy(r, 0, value);
      return change;
    case kPropSelRotate:
      change.Kind = TSelectionChange::Rotate;
      change.Target = r;
      change.Angle = value;
      return change;
    default:
      break;
  }
  // Resizes: the new size of one axis, the other in proportion when asked.
  bool widthFirst = true, proportional = keepProportions;
  float size = 0;
  switch (id) {
    case kPropSelWidth:
      size = value;
      break;
    case kPropSelHeight:
      size = value;
      widthFirst = false;
      break;
    // A plain scale affects both axes whatever KeepProportions says, so it sets the flag itself.
    case kPropSelScale:
      size = w * value;
      proportional = true;
      break;
    case kPropSelScaleWidth:
      size = w * value;
      break;
    case kPropSelScaleHeight:
      size = h * value;
      widthFirst = false;
      break;
    default:
      return std::nullopt;
  }
  // Kind stays None until the checks below have passed. They also turn away NaN and infinite
  // sizes.
  change.Kind = TSelectionChange::None;
  change.Target = r;
  // A size of nothing or below would mirror the selection or flatten it.
  if (!(size > 0) || !std::isfinite(size) || SameSize(widthFirst ? w : h, size)) return change;
  // With a selection of 40 by 20 and a new width of 60 the factor is 1.5, so a proportional height
  // becomes 30. Each axis grows about its own part of the anchor.
  const float factor = SafeDivide(size, widthFirst ? w : h);
  if (widthFirst) {
    SetWidthAbout(change.Target, size, column);
    if (proportional) SetHeightAbout(change.Target, h * factor, row);
  } else {
    SetHeightAbout(change.Target, size, row);
    if (proportional) SetWidthAbout(change.Target, w * factor, column);
  }
  // Far from the origin a small size can vanish in float rounding and leave two edges equal; a
  // selection that is flat on the other axis ends here too. Target may already differ from R, so
  // Kind is what tells that nothing is to be done.
  if (change.Target.Right == change.Target.Left || change.Target.Bottom == change.Target.Top) return change;
  change.Kind = TSelectionChange::Resize;
  return change;
}

}  // namespace zn
