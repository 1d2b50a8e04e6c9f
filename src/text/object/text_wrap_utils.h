#pragma once
// Box text flowing around the other objects of its page. The text object
// asks for a TWrapShape built from the outlines of every wrapping object
// (ITextWrapSource with a mode of 1 to 9) whose bounds meet the text, in the
// text frame's own coordinates, and for a checksum over the objects whose
// distance zone reaches the text, which tells it later whether to rebuild.
//
// Modes: 1 to 4 and 9 keep the text away from the object's outline grown by
// its distance (2 and 4 welded into one outline; 3 keeps the text on the
// outline's left only, 4 on its right only, 9 keeps text only inside);
// 5 to 8 use the grown bounds (5 text on the left, 7 on the right, 8 above
// and below only, 6 on both sides). Every obstacle keeps at least 1 unit of
// distance. Objects without geometry or with empty outlines add nothing.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "text/layout/wrap_shape.h"

namespace zn {

class TZnLink;
class ITextWrapSource;

// Wrap modes of the objects text flows around.
enum : int32_t {
  wmNone = 0,
  wmOutline = 1,
  wmOutlineWelded = 2,
  wmOutlineLeft = 3,
  wmOutlineRight = 4,
  wmBoxLeft = 5,
  wmBoxBothSides = 6,
  wmBoxRight = 7,
  wmBoxAboveBelow = 8,
  wmInside = 9,
};

// The least distance an obstacle keeps from the text.
inline constexpr float kMinWrapDistance = 1.0f;

// What the obstacles are measured against: the text rectangle in document
// coordinates and the frame matrix (frame to document).
struct TWrapContext {
  TRect2D TextRect{};
  TAffineMatrix Matrix{};
  TAffineMatrix Inverse{};
};

// A new shape (the caller's) with the obstacles of Root's subtree, Root
// first, each object before its children. Null Root gives an empty shape.
TRef<TWrapShape> BuildWrapShape(TZnLink* root, const TRect2D& textRect, const TAffineMatrix& matrix);

// Adds one object's exclusion outline to Shape for Mode and Distance.
void AddWrapObstacle(TWrapShape& shape, ITextWrapSource& obj, int32_t mode, float distance,
                     const TWrapContext& context);

// Running CRC over the keys of the wrapping objects whose bounds, grown by
// their distance, meet TextRect; 0 when there are none.
uint32_t WrapChecksum(TZnLink* root, const TRect2D& textRect);

}  // namespace zn
