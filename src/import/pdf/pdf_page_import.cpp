/*
 * Converts single metafile objects into styled curves and images, taking coordinates from PDF
 * points to page millimetres through the matrix made by PdfPageMatrix. Paths are transformed,
 * turned into curves and given a style built from the page's colour and stroke lists. Gradients
 * are tied together by index alone: the curve stores a reference computed from it, and
 * AddPdfGradients must store the gradient under the same reference. A null result means there was
 * nothing to build, and the caller skips the object.
 */
#include "import/pdf/pdf_page_import.h"

#include <utility>

#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"
#include "resources/gradient/stored_gradient.h"
#include "images/image_data_param.h"
#include "import/model/import_curve.h"
#include "import/pdf/pdf_colors.h"

namespace zn {
namespace {

// Strokes thinner than this are drawn as hairlines in line mode.
constexpr float kThinStroke = 0.5f;
constexpr int32_t kNoLineColor = -1;

int32_t RGBFillRef(uint32_t argb) { return kBuiltInColorFillRef | ColorRGB(argb); }

// Only the first figure counts: a second Move reached before any Close ends the search, so an open
// line followed by a closed box gives false.
bool FirstFigureClosed(const TVectorPath& path) {
  bool started = false;
  for (const TVectorPath::TOp& op : path.Ops()) {
    if (op.Kind == TVectorPath::TOpKind::Close) return true;
    if (op.Kind == TVectorPath::TOpKind::Move && std::exchange(started, true)) return false;
  }
  return false;
}

TRef<TznCurveObj> NewStyledCurve(std::unique_ptr<TBaseCurve> curve, TFillStyle& style) {
  curve->Color = style.GetFillRef();
  return NewCurveObject(std::move(curve), &style);
}

// Fills Curve with the page's gradient Index, its frame carried from page
// points to the curve's own box.
void ApplyPdfGradient(TznCurveObj& curve, const TPmfReslist& resList, int32_t index, const TAffineMatrix& page) {
  // Shapes without a gradient arrive with -1 and keep their plain colour.
  if (index < 0 || index >= static_cast<int32_t>(resList.Gradients().size())) return;
  const TTriPoints& frame = resList.Gradients()[index]->Frame;
  TFillPosInfo info;
  curve.GetFillPosInfo(false, info);
  // The frame goes from page points to page millimetres and then back through the object's own
  // matrix, since the fill is placed relative to the object's bounds.
  const TAffineMatrix toLocal = AffineConcat(page, AffineInvert(info.ObjectMatrix));
  const TTriPoints local{AffineTransformPt(toLocal, frame.P0), AffineTransformPt(toLocal, frame.P1),
                         AffineTransformPt(toLocal, frame.P2)};
  curve.SetFillRef(PdfGradientFillRef(index), false);
  curve.SetFillMatrix(TriPointsToFillMatrix(MapPointsFromRect(info.Bounds, local)), false);
}

}  // namespace

void AddPdfGradients(const TPmfReslist& resList, const std::vector<int32_t>& uses, TDocResourceList& resources) {
  const auto& gradients = resList.Gradients();
  for (size_t i = 0; i < gradients.size(); ++i) {
    // Gradients that no converted shape uses are not stored.
    if (i >= uses.size() || uses[i] == 0) continue;
    auto range = MakeRef<TGradRange>();
    range->Kind = gradients[i]->Radial ? kGradRadial : kGradLinear;
    for (const TPdfGradientStop& stop : gradients[i]->Stops) range->AddStop(stop.Color, stop.Position);
    auto item = MakeRef<TStoredGradient>(std::move(range));
    // The reference comes from the gradient's index in the page list, not its place among those
    // stored: if only index 2 is used, it is still stored under the reference for 2, which is what
    // the curves hold.
    const int32_t ref = PdfGradientFillRef(static_cast<int32_t>(i));
    item->SetID(ref);
    item->ListIndex = ref;
    item->SetUsageCount(uses[i]);
    resources.Gradients.Add(item.Detach());
  }
}

TAffineMatrix PdfPageMatrix(const TRect2D& box, int32_t rotation) {
  const float width = (box.Right - box.Left) * kPdfPointToMm;
  const float height = (box.Bottom - box.Top) * kPdfPointToMm;
  TAffineMatrix m;
  // Bottom is the larger y, so passing it as the upper edge flips the axis: for a box 0, 0, 600,
  // 800 the point (0, 800) lands at (0, 0) and (600, 0) at (width, height).
  AffineRectToRect({box.Left, box.Bottom, box.Right, box.Top}, {0, 0, width, height}, m);
  // (x, y) of the upright page lands at (h - y, x) turned a quarter, at
  // (w - x, h - y) turned a half and at (y, w - x) turned three quarters.
  TAffineMatrix turn;
  // The turn is applied after the flip and scaling, so its offsets are in millimetres of the
  // upright page. At 90 the upright top-left corner (0, 0) moves to (height, 0), the top right of
  // the turned page.
  switch ((rotation % 360 + 360) % 360) {
    case 90: turn = {height, 0, 0, 1, -1, 0}; break;
    case 180: turn = {width, height, -1, 0, 0, -1}; break;
    case 270: turn = {0, width, 0, -1, 1, 0}; break;
    default: return m;
  }
  return AffineConcat(m, turn);
}

// A fill keeps its stroke as an outline at any width. Without a fill the width decides: 0.5 gives
// an outline with a clear fill, while 0.3 gives a hairline. With neither, the style has a clear
// fill and no line. Indexes outside the lists count as no paint.
std::unique_ptr<TFillStyle> MakePdfFillStyle(const TPmfReslist& resList, int32_t fillIndex, int32_t strokeIndex) {
  int32_t fillRef = kClearFillRef, lineStyle = 0, lineColor = kNoLineColor;
  float lineWidth = 0;
  bool lineMode = false;
  const auto& colors = resList.Colors();
  const auto& strokes = resList.Strokes();
  const bool hasFill = fillIndex >= 0 && fillIndex < static_cast<int32_t>(colors.size());
  const TPmfStrokeObj* stroke =
      strokeIndex >= 0 && strokeIndex < static_cast<int32_t>(strokes.size()) ? &strokes[strokeIndex] : nullptr;
  // A stroke whose colour index lies beyond the list is drawn in black.
  const uint32_t strokeColor = stroke && stroke->ColorIndex < static_cast<int32_t>(colors.size())
                                   ? colors[stroke->ColorIndex]
                                   : kOpaqueBlack;
  if (hasFill) {
    fillRef = RGBFillRef(colors[fillIndex]);
    if (stroke) {
      lineColor = RGBFillRef(strokeColor);
      lineStyle = 1;
      lineWidth = stroke->Width;
    }
  } else if (stroke && stroke->Width >= kThinStroke) {
    lineStyle = 1;
    lineColor = RGBFillRef(strokeColor);
    lineWidth = stroke->Width;
  } else if (stroke) {
    // In line mode the colour is carried by the fill reference, so the stroke's colour goes there
    // and the line slots stay empty.
    fillRef = RGBFillRef(strokeColor);
    lineMode = true;
  }
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(nullptr);
  style->SetParam(kFillRefSlot, fillRef);
  style->SetLineMode(lineMode);
  style->SetParam(kLineStyleSlot, lineStyle);
  style->SetParam(kLineColorSlot, lineColor);
  style->SetParamFloat(kLineWidthSlot, lineWidth * kPdfPointToMm);
  return style;
}

TRef<TznCurveObj> ConvertPdfShape(const TPmfShapeObj& shape, const TPmfReslist& resList, const TAffineMatrix& page) {
  const bool filled = shape.FillIndex >= 0;
  std::unique_ptr<TBaseCurve> curve =
      MakeImportCurve(shape.Path.Transformed(AffineConcat(shape.Matrix, page)), false, filled);
  if (!curve) return nullptr;
  std::unique_ptr<TFillStyle> style = MakePdfFillStyle(resList, shape.FillIndex, shape.StrokeIndex);
  // An open outline can only be drawn as a line.
  if (!filled && !FirstFigureClosed(shape.Path)) style->SetLineMode(true);
  TRef<TznCurveObj> made = NewStyledCurve(std::move(curve), *style);
  // The gradient comes last because it needs the finished object's matrix and bounds, and it
  // replaces the plain colour set by the style.
  if (made && filled) ApplyPdfGradient(*made, resList, shape.GradientIndex, page);
  return made;
}

// The clip becomes a curve with the mask fill and no outline. ConvertPage uses this only for clips
// that are not directly followed by an image.
TRef<TznCurveObj> ConvertPdfClip(const TPmfClippingPath& clip, const TAffineMatrix& page) {
  std::unique_ptr<TBaseCurve> curve = MakeImportCurve(clip.Path.Transformed(AffineConcat(clip.Matrix, page)), true, true);
  if (!curve) return nullptr;
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(nullptr);
  style->SetParam(kFillRefSlot, kMaskFillRef);
  style->SetParam(kLineStyleSlot, 0);
  style->SetParam(kLineColorSlot, kNoLineColor);
  return NewStyledCurve(std::move(curve), *style);
}

// The clip, when given, must already be in page millimetres, unlike the image, whose matrix is
// applied here.
TRef<TznImageShape> ConvertPdfImage(const TPmfImageObj& image, const TAffineMatrix& page, const TVectorPath* clip) {
  if (!image.Image || !image.Image->Image) return nullptr;
  auto obj = MakeRef<TznImageShape>();
  obj->SetImageData(image.Image->Image);
  obj->SetMaskData(image.Image->Mask);
  obj->GetPicData().ImageParams.SetBool(kImgUseMask, image.Image->Mask != nullptr);
  const TPoint2D size = obj->GetImageSize();
  // Pixel rows run top down; PDF image space has its origin bottom left.
  const TAffineMatrix toPage = AffineConcat(image.Matrix, page);
  // Three matching corners fix the placement: the bottom-left pixel corner (0, size.Y) goes with
  // (0, 0) of the unit square, the bottom right with (1, 0) and the top left (0, 0) with (0, 1).
  // Pairing them this way keeps the picture upright.
  const TTriPoints pixels{{0, size.Y}, {size.X, size.Y}, {0, 0}};
  const TTriPoints placed{AffineTransformPt(toPage, {0, 0}), AffineTransformPt(toPage, {1, 0}),
                          AffineTransformPt(toPage, {0, 1})};
  TAffineMatrix placement;
  AffineMapTriPoints(pixels, placed, placement);
  obj->GetPicData().SetPlacement(placement);
  // This clip remains when no path is given or the path makes no curve.
  obj->ResetClipCurve();
  if (clip) {
    // The path is taken back into pixel coordinates and the curve then gets the placement as its
    // matrix, so the two cancel out and the clip stays where the page had it.
    if (std::unique_ptr<TBaseCurve> curve = MakeImportCurve(clip->Transformed(AffineInvert(placement)), true, true)) {
      curve->SetMatrix(placement);
      obj->SetClipCurve(std::move(curve));
    }
  }
  obj->GetPicData().ClearChangeMasks();
  return obj;
}

}  // namespace zn
