// The on-screen annotations of the transform frame: guides through the
// moving edges, dimension lines with their labels, the origin's position
// and the rotation angle, all in view pixels.
#include <QFont>
#include <algorithm>

#include "document/edit/repo_layer.h"
#include "drawing/overlay/canvas_ex.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

constexpr int32_t kRotationLine = 50;
constexpr int32_t kRotationLabel = 60;
constexpr int32_t kOriginCross = 8;
constexpr int32_t kArrowSize = 4;

TPoint2D ApplyMatrix(const TMatrixElements& m, float x, float y) {
  double ox = 0, oy = 0;
  XformApplyD(m, ox, oy, x, y);
  return {static_cast<float>(ox), static_cast<float>(oy)};
}

// A short line of Half pixels either side of C across a dimension line
// (vertical across a horizontal one), without C itself: the dimension line
// owns that pixel, and the not-xor pen must not invert it twice.
void Across(TCanvasEx& canvas, const TPoint& c, int32_t half, bool horizontal) {
  if (horizontal) {
    canvas.Line(c.X, c.Y - half, c.X, c.Y);
    canvas.Line(c.X, c.Y + 1, c.X, c.Y + half + 1);
  } else {
    canvas.Line(c.X - half, c.Y, c.X, c.Y);
    canvas.Line(c.X + 1, c.Y, c.X + half + 1, c.Y);
  }
}

// A small solid arrowhead with its tip at Tip, pointing along (DX, DY), one
// of the four axis directions: cross lines widening away from the tip.
void Arrowhead(TCanvasEx& canvas, const TPoint& tip, int32_t dx, int32_t dy) {
  for (int32_t i = 1; i <= kArrowSize; ++i)
    Across(canvas, {tip.X - dx * i, tip.Y - dy * i}, i / 2 + 1, dx != 0);
}

// A dimension line from A to B (horizontal or vertical, A before B, both
// ends drawn) with arrowheads at both ends and ticks of the tick half length
// across the ends that lie on a moving edge.
void DimensionLine(TCanvasEx& canvas, const TPoint& a, const TPoint& b, bool horizontal,
                   bool tickA, bool tickB) {
  canvas.Line(a.X, a.Y, b.X + (horizontal ? 1 : 0), b.Y + (horizontal ? 0 : 1));
  if (tickA) Across(canvas, a, TRepoLayer::kTickHalf, horizontal);
  if (tickB) Across(canvas, b, TRepoLayer::kTickHalf, horizontal);
  if (horizontal) {
    Arrowhead(canvas, a, -1, 0);
    Arrowhead(canvas, b, 1, 0);
  } else {
    Arrowhead(canvas, a, 0, -1);
    Arrowhead(canvas, b, 0, 1);
  }
}

// Where a dimension and its label go along one axis. Lo and Hi are the
// rectangle's sides across the dimension line (top and bottom for a width),
// Extent the label's size across it, ClipLo and ClipHi the clip's sides.
struct TDimensionPlace {
  bool LineShown = false;
  int32_t Line = 0;   // the dimension line's position across the axis
  int32_t Label = 0;  // the label's near side across the axis
};

// Before the rectangle (above or left) when the label fits there, else after
// it (below or right), else no line at all.
TDimensionPlace PlaceDimension(int32_t lo, int32_t hi, int32_t extent, int32_t clipLo,
                               int32_t clipHi) {
  const int32_t d = TRepoLayer::kDimensionDistance, gap = TRepoLayer::kLabelGap;
  if (lo - d - gap - extent >= clipLo) return {true, lo - d, lo - d - gap - extent};
  if (hi + d + gap + extent <= clipHi) return {true, hi + d, hi + d + gap};
  return {};
}

// The near side of a label put beside an edge at Edge: outside the
// rectangle (beyond the edge, away from the opposite side Other) when it
// fits within the clip, else inside.
int32_t BesideEdge(int32_t edge, int32_t other, int32_t extent, int32_t clipLo, int32_t clipHi) {
  const int32_t gap = TRepoLayer::kLabelGap;
  if (edge >= other) return edge + gap + extent <= clipHi ? edge + gap : edge - gap - extent;
  return edge - gap - extent >= clipLo ? edge - gap - extent : edge + gap;
}

}  // namespace

void TRepoLayer::Paint(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const {
  if (!Active) return;
  canvas.Canvas().Font() = QFont("Trebuchet MS", 7);
  if (Operation == kRepoRotate) {
    PaintRotation(canvas, view, units);
  } else if (Mode == 1) {
    if (Operation == kRepoMoveOrigin) PaintOrigin(canvas, view, clip, units);
  } else {
    PaintFrame(canvas, view, clip, units);
  }
}

void TRepoLayer::PaintOrigin(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const {
  const TPoint at = view.TransformPtRounded(Origin);
  canvas.SetPenMode(pmNotXor, true, FrameColor);
  const bool snappedX = (SnapFlags & (kSnapLeft | kSnapRight | kSnapHCentre)) != 0;
  const bool snappedY = (SnapFlags & (kSnapTop | kSnapBottom | kSnapVCentre)) != 0;
  if (!snappedY) canvas.Line(clip.Left, at.Y, clip.Right, at.Y);
  if (!snappedX) canvas.Line(at.X, clip.Top, at.X, clip.Bottom);
  const std::string xText = units.FormatPosX(kFormatAddSuffix, Origin.X);
  const std::string yText = units.FormatPosY(kFormatAddSuffix, Origin.Y);
  const TTextExtent xSize = canvas.Canvas().TextExtent(xText);
  const TTextExtent ySize = canvas.Canvas().TextExtent(yText);
  canvas.XorTextOut(at.X - kLabelGap - xSize.Width, clip.Top + kLabelGap, xText, LabelColor);
  canvas.XorTextOut(clip.Right - kLabelGap - ySize.Width, at.Y + kLabelGap, yText, LabelColor);
}

void TRepoLayer::PaintRotation(TCanvasEx& canvas, const IMatrix& view, const TWorkSpace& units) const {
  const TPoint at = view.TransformPtRounded(Origin);
  const double base = BaseMatrix ? XformAngle(*BaseMatrix) : 0.0;
  canvas.SetPenMode(pmNotXor, false, DimensionColor);
  canvas.Line(at.X, at.Y, at.X + kRotationLine, at.Y);
  // The reference line turned with the selection.
  const float reach = kRotationLine * view.GetInvScale();
  const TPoint turned = view.TransformPtRounded(ApplyMatrix(Matrix, Origin.X + reach, Origin.Y));
  canvas.Line(at.X, at.Y, turned.X, turned.Y);
  canvas.DrawCrossPt(at, kOriginCross);
  const std::string text = "Angle " + units.FormatAngle(0, base + XformAngle(Matrix));
  const TTextExtent size = canvas.Canvas().TextExtent(text);
  canvas.XorTextOut(at.X + kRotationLabel, at.Y - size.Height / 2, text, LabelColor);
}

void TRepoLayer::PaintFrame(TCanvasEx& canvas, const IMatrix& view, const TRect& clip, const TWorkSpace& units) const {
  const TPoint2D tl = ApplyMatrix(Matrix, Bounds.Left, Bounds.Top);
  const TPoint2D br = ApplyMatrix(Matrix, Bounds.Right, Bounds.Bottom);
  const TPoint a = view.TransformPtRounded(tl), b = view.TransformPtRounded(br);
  const bool move = Operation == kRepoMove;
  std::string xText, yText;
  if (move) {
    xText = "Left: " + units.FormatPosX(kFormatAddSuffix, tl.X);
    yText = "Top: " + units.FormatPosY(kFormatAddSuffix, tl.Y);
  } else if (Operation == kRepoResize) {
    xText = "Width: " + units.FormatLength(kFormatAddSuffix, br.X - tl.X);
    yText = "Height: " + units.FormatLength(kFormatAddSuffix, br.Y - tl.Y);
  } else {
    return;
  }
  canvas.SetPenMode(pmNotXor, true, FrameColor);
  if (move && (Handle == kHandleMoveH || Handle == kHandleMoveV)) {
    if (Handle == kHandleMoveH)
      canvas.Line(a.X, clip.Top, a.X, clip.Bottom);
    else
      canvas.Line(clip.Left, b.Y, clip.Right, b.Y);
    return;
  }
  // The edges that move: all of them for a move, else those of the handle.
  const uint16_t edges = move ? (kHandleLeft | kHandleRight | kHandleTop | kHandleBottom) : Handle;
  if ((edges & kHandleLeft) && !(SnapFlags & kSnapLeft)) canvas.Line(a.X, clip.Top, a.X, clip.Bottom);
  if ((edges & kHandleRight) && !(SnapFlags & kSnapRight)) canvas.Line(b.X, clip.Top, b.X, clip.Bottom);
  if ((edges & kHandleTop) && !(SnapFlags & kSnapTop)) canvas.Line(clip.Left, a.Y, clip.Right, a.Y);
  if ((edges & kHandleBottom) && !(SnapFlags & kSnapBottom)) canvas.Line(clip.Left, b.Y, clip.Right, b.Y);

  canvas.SetPenMode(pmNotXor, false, DimensionColor);
  const TTextExtent xSize = canvas.Canvas().TextExtent(xText);
  const TTextExtent ySize = canvas.Canvas().TextExtent(yText);
  const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  // A move (and the centre handle) moves every edge: both dimension lines
  // run through the middle, with their labels the label gap above and left.
  if (move || Handle == kHandleCentre) {
    const int32_t midX = (left + right) / 2, midY = (top + bottom) / 2;
    DimensionLine(canvas, {left, midY}, {right, midY}, true, true, true);
    canvas.XorTextOut((left + right - xSize.Width) / 2, midY - kLabelGap - xSize.Height, xText,
                      LabelColor);
    DimensionLine(canvas, {midX, top}, {midX, bottom}, false, true, true);
    canvas.XorTextOut(midX - kLabelGap - ySize.Width, (top + bottom - ySize.Height) / 2, yText,
                      LabelColor);
    return;
  }
  // The view may mirror the frame: the moving edge is the one its handle
  // edge maps to.
  const bool leftMoves = Handle & kHandleLeft, rightMoves = Handle & kHandleRight;
  const bool topMoves = Handle & kHandleTop, bottomMoves = Handle & kHandleBottom;
  const bool aLeft = a.X <= b.X, aTop = a.Y <= b.Y;
  if (leftMoves || rightMoves) {
    const bool tickLeft = aLeft ? leftMoves : rightMoves;
    const bool tickRight = aLeft ? rightMoves : leftMoves;
    const TDimensionPlace place = PlaceDimension(top, bottom, xSize.Height, clip.Top, clip.Bottom);
    if (place.LineShown) {
      DimensionLine(canvas, {left, place.Line}, {right, place.Line}, true, tickLeft, tickRight);
      canvas.XorTextOut((left + right - xSize.Width) / 2, place.Label, xText, LabelColor);
    } else {
      const int32_t edge = tickRight ? right : left, other = tickRight ? left : right;
      canvas.XorTextOut(BesideEdge(edge, other, xSize.Width, clip.Left, clip.Right),
                        (top + bottom - xSize.Height) / 2, xText, LabelColor);
    }
  }
  if (topMoves || bottomMoves) {
    const bool tickTop = aTop ? topMoves : bottomMoves;
    const bool tickBottom = aTop ? bottomMoves : topMoves;
    const TDimensionPlace place = PlaceDimension(left, right, ySize.Width, clip.Left, clip.Right);
    if (place.LineShown) {
      DimensionLine(canvas, {place.Line, top}, {place.Line, bottom}, false, tickTop, tickBottom);
      canvas.XorTextOut(place.Label, (top + bottom - ySize.Height) / 2, yText, LabelColor);
    } else {
      const int32_t edge = tickBottom ? bottom : top, other = tickBottom ? top : bottom;
      canvas.XorTextOut((left + right - ySize.Width) / 2,
                        BesideEdge(edge, other, ySize.Height, clip.Top, clip.Bottom), yText,
                        LabelColor);
    }
  }
}

}  // namespace zn
