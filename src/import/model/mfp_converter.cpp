/*
 * Turns the items of a vector model into document objects gathered in one clipboard bundle.
 * Convert walks the items in order, joins each matrix with the logo's and hands the item to the
 * converter for its type; a null answer just skips that item. Text items share one font collection
 * and the resource list that travels with the bundle. For a path, the fill colour decides whether
 * it is closed, and SetStyleByPen then maps its pen to the object's fill and line.
 */
#include "import/model/mfp_converter.h"

#include <memory>
#include <utility>

#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_style.h"
#include "import/model/import_curve.h"
#include "import/model/mfp_text_converter.h"

namespace zn {
namespace {

// The model's "none" is the document's clear fill.
int32_t FillRefOf(int32_t color) { return color == kMfpNone ? kClearFillRef : color; }

// The fill and line of a curve object as the pen and fill of a path ask.
void SetStyleByPen(TFillStyle& style, const TmfpFilled& item, bool filled) {
  int32_t fill = item.FillColor;
  bool lineMode = false;
  int32_t lineStyle = 0;
  float lineWidth = 0;
  int32_t lineColor = kMfpNone;
  // A pen style of 0 or less means no pen: the fill stays and no line is set.
  if (item.PenStyle > 0) {
    if (filled) {
      lineStyle = item.PenStyle;
      lineWidth = item.PenWidth;
      lineColor = item.PenColor;
    } else if (item.PenWidth == 0) {
      // A hairline: the curve itself is drawn as a line in the pen colour.
      fill = item.PenColor;
      lineMode = true;
    } else {
      // The line itself carries the pen's colour and width here, so the fill is cleared; FillRefOf
      // turns kMfpNone into the clear fill below.
      fill = kMfpNone;
      lineMode = true;
      lineStyle = item.PenStyle;
      lineWidth = item.PenWidth;
      lineColor = item.PenColor;
    }
  }
  style.SetParam(kFillRefSlot, FillRefOf(fill));
  style.SetLineMode(lineMode);
  style.SetParam(kLineStyleSlot, lineStyle);
  style.SetParamFloat(kLineWidthSlot, lineWidth);
  style.SetParam(kLineColorSlot, lineColor);
}

}  // namespace

TRef<TznCurveObj> TmfpLogoConverter::ConvertPath(const TmfpGeoPath* item, const TAffineMatrix& placement) {
  if (!item || !item->GetPath() || item->GetPath()->FigureCount() == 0) return nullptr;
  // The top four bits must be exactly 1: 0x10FF0000 is filled, 0x20FF0000 is not.
  const bool filled = (static_cast<uint32_t>(item->FillColor) & 0xF0000000u) == 0x10000000u;

  // A curve closes all its contours unless told otherwise.
  std::unique_ptr<TBaseCurve> curve = MakeImportCurve(item->GetPath()->Transformed(placement), filled, filled);
  if (!curve) return nullptr;

  const std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(nullptr);
  SetStyleByPen(*style, *item, filled);
  // Read after SetStyleByPen, so an unfilled hairline takes the pen colour and not the item's
  // fill.
  curve->Color = style->GetFillRef();
  return NewCurveObject(std::move(curve), style.get());
}

TRef<TClipboardObject> TmfpLogoConverter::Convert(TmfpLogo* logo) {
  if (!logo || logo->GetCount() == 0) return nullptr;
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(0);
  TImportFonts fonts;
  resources->AttachServers(fonts.GetDocServer());
  for (int32_t i = 0; i < logo->GetCount(); ++i) {
    TmfpGeneric* item = logo->GetItem(i);
    const TAffineMatrix placement = AffineConcat(item->Matrix, logo->Matrix);
    if (auto* path = dynamic_cast<TmfpGeoPath*>(item)) {
      // Detach passes the reference on to the list; otherwise obj would release the object at the
      // end of the statement.
      if (TRef<TznCurveObj> obj = ConvertPath(path, placement)) objects->Add(obj.Detach());
    } else if (auto* image = dynamic_cast<TmfpImage*>(item)) {
      if (TRef<TznImageShape> obj = ConvertImage(image, placement)) objects->Add(obj.Detach());
    } else if (auto* text = dynamic_cast<TmfpTextChunk*>(item)) {
      if (TRef<TznTextBox> obj = ConvertTextChunk(text, placement, fonts, *resources)) objects->Add(obj.Detach());
    }
  }
  // The font server belongs to the local fonts, so it is detached before the resources move into a
  // bundle that outlives this call.
  resources->DetachServers();
  if (objects->Empty()) return nullptr;
  auto bundle = MakeRef<TClipboardObject>(std::move(objects), std::move(resources));
  bundle->Place = true;
  return bundle;
}

}  // namespace zn
