#pragma once
// The hot handles around the node editor's hot spot: the hot node, the
// slider points of it and of its neighbours, arrows beside an edge for
// sliders that sit at a neighbour, an arrow on a sharp corner's bisector for
// rounding it, the arc's weight handle and a cross at the contour's centre.
// Each handle has a document position, a hit code and two glyphs (normal and
// hovered) for XOR display.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/base_curve.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

// Handle kinds.
inline constexpr uint8_t kHandleKindNode = 1;
inline constexpr uint8_t kHandleKindSlider1 = 2;
inline constexpr uint8_t kHandleKindSlider2 = 3;
inline constexpr uint8_t kHandleKindJoint = 4;
inline constexpr uint8_t kHandleKindWeight = 7;
inline constexpr uint8_t kHandleKindCentre = 8;

// Cursors shown over the handles: a node, a slider, a joint.
inline constexpr int16_t kNodeCursor = 138;
inline constexpr int16_t kSliderCursor = 144;
inline constexpr int16_t kJointCursor = 145;

class TActiveNodeObj {
 public:
  // Code, NodeIndex := Code div 8, Pos := -1, Point, Scale, and Kind from
  // the part (other parts leave Kind as it was).
  void SetCode(int32_t code, const TPoint2D& point, float scale);
  void SetGlyph(std::unique_ptr<TBitmap32> glyph) { Glyph = std::move(glyph); }
  void SetHoverGlyph(std::unique_ptr<TBitmap32> glyph) { HoverGlyph = std::move(glyph); }
  // Triangles along Angle (radians); hovered larger and darker.
  void SetArrowGlyphs(float angle);
  void SetSquareFrameGlyphs(int32_t normalSize, int32_t hoverSize, TColor32 color);
  void SetSliderGlyphs();
  void SetSquareGlyphs(int32_t normalSize, int32_t hoverSize, TColor32 color);

  int32_t Code = -1;
  int32_t NodeIndex = -1;
  float Pos = -1.0f;
  int16_t CursorID = 0;
  TPoint2D Point{2147483648.0f, 2147483648.0f};
  std::string Caption;
  std::unique_ptr<TBitmap32> Glyph;
  std::unique_ptr<TBitmap32> HoverGlyph;
  uint8_t Kind = 0;
  float Scale = 0;
  bool IsArrow = false;
};

using THandleList = std::vector<std::unique_ptr<TActiveNodeObj>>;

// What the hot handles are built from: the curve, the hot node of the
// working chain (document coordinates; its Prev and Next are the
// neighbours), the hot spot and the view's document length of one pixel.
struct THotHandleSource {
  const TBaseCurve* Curve = nullptr;
  const TCurveNode* HotNode = nullptr;
  THitPair HotSpot;
  float PixelSize = 1;
  // The current contour's centre (document coordinates) and the sign of its
  // area, when there is a current contour.
  bool HasContour = false;
  TPoint2D ContourCentre;
  bool NegativeArea = false;
};

// The handles for the hot spot, in drawing order; none without a curve or a
// hot node.
THandleList BuildHotHandles(const THotHandleSource& source);
// The handle nearest to P with a squared distance below TolSq, which is
// lowered to it; null when none. Earlier handles win ties.
TActiveNodeObj* HitTestHandles(const THandleList& handles, const TPoint2D& p, float& tolSq);

}  // namespace zn
