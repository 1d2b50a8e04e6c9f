#pragma once
// The geometry behind the edit mode's selection properties: where the
// anchor of a rectangle lies, and the rectangle a property value asks for.
// The anchor is 0 to 8: column A mod 3 (left, centre, right), row A div 3
// (top, middle, bottom).
#include <cstdint>
#include <optional>

#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// The selection properties of the edit mode.
enum : int32_t {
  kPropSelLeftShown = 163,
  kPropSelTopShown = 164,
  kPropSelWidthShown = 165,
  kPropSelHeightShown = 166,
  kPropAnchorX = 2005,
  kPropAnchorY = 2006,
  kPropSelWidth = 10049,
  kPropSelHeight = 10050,
  kPropSelRotate = 10051,
  kPropSelLeft = 10053,
  kPropSelTop = 10054,
  kPropSelRight = 10055,
  kPropSelBottom = 10056,
  kPropSelCentreX = 10057,
  kPropSelCentreY = 10058,
  kPropSelScale = 10069,
  kPropSelScaleWidth = 10070,
  kPropSelScaleHeight = 10071,
  kPropSelMoveX = 10073,
  kPropSelMoveY = 10074,
};

TPoint2D AnchorPoint(const TRect2D& r, int32_t anchor);

// What setting a selection property asks of the rectangle R.
struct TSelectionChange {
  enum TKind : uint8_t { None, Move, Resize, Rotate } Kind = None;
  TRect2D Target{};
  float Angle = 0;
};

// The change that setting ID to Value asks of R (width and height above
// 0); nullopt for an ID that is no selection property. A resize to the
// current size or to zero is no change.
std::optional<TSelectionChange> SelectionChangeFor(int32_t id, float value, const TRect2D& r, int32_t anchor,
                                                   bool keepProportions);
// The matrix that maps From onto To (axis-parallel scale and move).
TRef<IMatrix> RectToRectMatrix(const TRect2D& from, const TRect2D& to);
// The rotation by Angle radians about Centre.
TRef<IMatrix> RotationAbout(const TPoint2D& centre, float angle);
// The change that takes the rotation and skew off an object placed by
// Placement: it keeps the placement's two scale factors (and a mirroring),
// and the centre of LocalBounds stays where Placement puts it.
TRef<IMatrix> ResetTransformMatrix(const TAffineMatrix& placement, const TRect2D& localBounds);

// The published value of ID for R; nullopt for IDs without one.
std::optional<float> SelectionValueOf(int32_t id, const TRect2D& r, int32_t anchor);

}  // namespace zn
