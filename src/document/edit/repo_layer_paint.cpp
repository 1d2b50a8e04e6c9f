// The on-screen annotations of the transform frame: guides through the
// moving edges, dimension lines with their labels, the origin's position
// and the rotation angle, all in view pixels.
#include <QFont>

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

TPoint2D Apply(const TMatrixElements& m, float x, float y) {
  double ox = 0, oy = 0;
  XformApplyD(m, ox, oy, x, y);
  return {static_cast<float>(ox), static_cast<float>(oy)};
}

// A dimension line from A to B (horizontal or vertical) with arrowheads and
// ticks of the tick half length across both ends.
void DimensionLine(TCanvasEx& canvas, const TPoint& a, const TPoint& b, bool horizontal) {
  canvas.Line(a.X, a.Y, b.X, b.Y);
  const int32_t t = TRepoLayer::kTickHalf;
  for (const TPoint& p : {a, b}) {
    if (horizontal)
      canvas.Line(p.X, p.Y - t, p.X, p.Y + t);
    else
      canvas.Line(p.X - t, p.Y, p.X + t, p.Y);
  }
  const int32_t s = kArrowSize;
  if (horizontal) {
    canvas.Line(a.X, a.Y, a.X + s, a.Y - s);
    canvas.Line(a.X, a.Y, a.X + s, a.Y + s);
    canvas.Line(b.X, b.Y, b.X - s, b.Y - s);
    canvas.Line(b.X, b.Y, b.X - s, b.Y + s);
  } else {
    canvas.Line(a.X, a.Y, a.X - s, a.Y + s);
    canvas.Line(a.X, a.Y, a.X + s, a.Y + s);
    canvas.Line(b.X, b.Y, b.X - s, b.Y - s);
    canvas.Line(b.X, b.Y, b.X + s, b.Y - s);
  }
}

}  // namespace

void TRepoLayer::Paint(TCanvasEx& canvas, const IMatrix& view, const TRect& clip) const {
  if (!Active) return;
  canvas.Canvas().Font() = QFont("Trebuchet MS", 7);
  if (Operation == kRepoRotate) {
    PaintRotation(canvas, view);
  } else if (Mode == 1) {
    if (Operation == kRepoMoveOrigin) PaintOrigin(canvas, view, clip);
  } else {
    PaintFrame(canvas, view, clip);
  }
}

void TRepoLayer::PaintOrigin(TCanvasEx& canvas, const IMatrix& view, const TRect& clip) const {
  const TWorkSpace& ws = GlobalWorkSpace();
  const TPoint at = view.TransformPtRounded(Origin);
  canvas.SetPenMode(pmNotXor, true, FrameColor);
  const bool snappedX = (SnapFlags & (kSnapLeft | kSnapRight | kSnapHCentre)) != 0;
  const bool snappedY = (SnapFlags & (kSnapTop | kSnapBottom | kSnapVCentre)) != 0;
  if (!snappedY) canvas.Line(clip.Left, at.Y, clip.Right, at.Y);
  if (!snappedX) canvas.Line(at.X, clip.Top, at.X, clip.Bottom);
  const std::string xText = ws.FormatPosX(kFormatAddSuffix, Origin.X);
  const std::string yText = ws.FormatPosY(kFormatAddSuffix, Origin.Y);
  const TTextExtent xSize = canvas.Canvas().TextExtent(xText);
  const TTextExtent ySize = canvas.Canvas().TextExtent(yText);
  canvas.XorTextOut(at.X - kLabelGap - xSize.Width, clip.Top + kLabelGap, xText, LabelColor);
  canvas.XorTextOut(clip.Right - kLabelGap - ySize.Width, at.Y + kLabelGap, yText, LabelColor);
}

void TRepoLayer::PaintRotation(TCanvasEx& canvas, const IMatrix& view) const {
  const TWorkSpace& ws = GlobalWorkSpace();
  const TPoint at = view.TransformPtRounded(Origin);
  const double base = BaseMatrix ? XformAngle(*BaseMatrix) : 0.0;
  canvas.SetPenMode(pmNotXor, false, DimensionColor);
  canvas.Line(at.X, at.Y, at.X + kRotationLine, at.Y);
  // The reference line turned with the selection.
  const float reach = kRotationLine * view.GetInvScale();
  const TPoint turned = view.TransformPtRounded(Apply(Matrix, Origin.X + reach, Origin.Y));
  canvas.Line(at.X, at.Y, turned.X, turned.Y);
  canvas.DrawCrossPt(at, kOriginCross);
  const std::string text = "Angle " + ws.FormatAngle(0, base + XformAngle(Matrix));
  const TTextExtent size = canvas.Canvas().TextExtent(text);
  canvas.XorTextOut(at.X + kRotationLabel, at.Y - size.Height / 2, text, LabelColor);
}

void TRepoLayer::PaintFrame(TCanvasEx& canvas, const IMatrix& view, const TRect& clip) const {
  const TWorkSpace& ws = GlobalWorkSpace();
  const TPoint2D tl = Apply(Matrix, Bounds.Left, Bounds.Top);
  const TPoint2D br = Apply(Matrix, Bounds.Right, Bounds.Bottom);
  const TPoint a = view.TransformPtRounded(tl), b = view.TransformPtRounded(br);
  const bool move = Operation == kRepoMove;
  std::string xText, yText;
  if (move) {
    xText = "Left: " + ws.FormatPosX(kFormatAddSuffix, tl.X);
    yText = "Top: " + ws.FormatPosY(kFormatAddSuffix, tl.Y);
  } else if (Operation == kRepoResize) {
    xText = "Width: " + ws.FormatLength(kFormatAddSuffix, br.X - tl.X);
    yText = "Height: " + ws.FormatLength(kFormatAddSuffix, br.Y - tl.Y);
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
  const bool centred = move || Handle == kHandleCentre;
  const TTextExtent xSize = canvas.Canvas().TextExtent(xText);
  const TTextExtent ySize = canvas.Canvas().TextExtent(yText);
  const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  if (centred || (Handle & (kHandleLeft | kHandleRight))) {
    // Above the rectangle, below when the label does not fit above.
    int32_t y = centred ? (top + bottom) / 2 : top - kDimensionDistance;
    int32_t labelY = y - kLabelGap - xSize.Height;
    if (!centred && labelY < clip.Top) {
      y = bottom + kDimensionDistance;
      labelY = y + kLabelGap;
    }
    DimensionLine(canvas, {left, y}, {right, y}, true);
    canvas.XorTextOut((left + right - xSize.Width) / 2, labelY, xText, LabelColor);
  }
  if (centred || (Handle & (kHandleTop | kHandleBottom))) {
    // Left of the rectangle, right when the label does not fit on the left.
    int32_t x = centred ? (left + right) / 2 : left - kDimensionDistance;
    int32_t labelX = x - kLabelGap - ySize.Width;
    if (!centred && labelX < clip.Left) {
      x = right + kDimensionDistance;
      labelX = x + kLabelGap;
    }
    DimensionLine(canvas, {x, top}, {x, bottom}, false);
    canvas.XorTextOut(labelX, (top + bottom - ySize.Height) / 2, yText, LabelColor);
  }
}

}  // namespace zn
