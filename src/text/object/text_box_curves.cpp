// Outline curves of a text object's glyphs and markings, for cutting,
// welding and conversion to curves.
#include <array>
#include <bit>

#include "document/fill_source.h"
#include "drawing/qt_path.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"
#include "foundation/stream/checksum.h"
#include "text/gmf_path.h"
#include "text/object/text_box.h"
#include "text/underline_paths.h"

namespace zn {
namespace {

// Corners closer than this are one corner.
constexpr float kUnderlineTolerance = 0.0001f;
// Glyph outline points closer than this are one point.
constexpr float kGlyphCurveTolerance = 0.0001f;

// One-shot CRC-32 of the matrix's 24 stored bytes (six little-endian singles,
// translation first).
uint32_t CalcMatrixCRC(const TAffineMatrix& m) {
  std::array<uint8_t, 24> bytes{};
  const float values[] = {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22};
  for (size_t i = 0; i < 6; ++i) {
    const auto bits = std::bit_cast<uint32_t>(values[i]);
    for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(bits >> (8 * b));
  }
  return CrcOfBuffer(bytes.data(), bytes.size());
}

}  // namespace

// The frame a character's gradient or texture is placed in: by default the
// object's local bounds and placement with the first character's fill
// matrix; the fill source's own when the character inherits its fill (or
// the object is its own fill source).
struct TCharFillFrame {
  TFillPosInfo Info;
  bool FromSource = false;
};

TCharFillFrame TznTextBox::CharFillFrame(const TTextChar& c) const {
  TCharFillFrame frame;
  frame.Info.Bounds = GetLocalBounds();
  frame.Info.ObjectMatrix = GetPlacement();
  const TTextChar* first = TextStream && TextStream->GetCharCount() > 0 ? TextStream->GetChar(0) : &c;
  if (const TFillStyle* fill = first->FillStyle()) frame.Info.FillMatrix = fill->GetFillMatrix();
  auto* self = const_cast<TznTextBox*>(this);
  const TRef<IznLinkObj> source = FindFillSource(self);
  const bool inherits = c.FillStyle() && c.FillStyle()->GetFillRef() == kDefaultFillRef;
  if (source && (inherits || source.get() == static_cast<IznLinkObj*>(self)))
    if (const TRef<IFilledObj> filled = Supports<IFilledObj>(source.get())) {
      filled->GetFillPosInfo(false, frame.Info);
      frame.FromSource = true;
    }
  return frame;
}

std::vector<TGeoCurvePtr> TznTextBox::GetCharCurves(const TTextChar* c, bool withFill) const {
  std::vector<TGeoCurvePtr> curves;
  TAffineMatrix glyph;
  const TGlyphBox* box = c ? c->GlyphBox() : nullptr;
  const TGMFPathList* outline = box ? box->Outline() : nullptr;
  if (!outline || !c->Cell() || !c->GetGlyphMatrix(glyph)) return curves;
  const TAffineMatrix matrix = AffineConcat(glyph, GetPlacement());
  const TFillStyle* fill = c->FillStyle();
  for (int32_t i = 0; i < outline->GetCount(); ++i) {
    const TGMFPath* layer = outline->GetPath(i);
    if (layer->Kind != kOutlineLayer || !layer->Path() || layer->Path()->isEmpty()) continue;
    const TQtPathSource source(*layer->Path());
    TGeoCurvePtr curve = TGeoCurve::Create(&matrix);
    curve->BeginUpdate(kGlyphCurveTolerance);
    curve->AddGPPath(&source);
    curve->EndUpdate();
    if (curve->GetContourCount() == 0) continue;
    curve->Closed = true;
    if (fill) curve->Color = static_cast<uint32_t>(fill->GetFillRef());
    curves.push_back(std::move(curve));
  }
  if (withFill && fill && !curves.empty()) MapCharFill(*c, curves);
  return curves;
}

void TznTextBox::MapCharFill(const TTextChar& c, std::vector<TGeoCurvePtr>& curves) const {
  const TCharFillFrame frame = CharFillFrame(c);
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(c.FillStyle());
  if (style->GetFillRef() == kDefaultFillRef && frame.FromSource) {
    TFillStyle::SetSlotDirect(*style, kFillRefSlot, frame.Info.FillRef);
    TFillStyle::SetSlotDirect(*style, kFillFlagsSlot, frame.Info.FillFlags);
  }
  const float angle = GetLinkGradientTypeValue(const_cast<TznTextBox*>(this));
  for (TGeoCurvePtr& curve : curves) {
    curve->FillStyle = style->MakeMappedCopy(frame.Info.Bounds, curve->GetBounds(), frame.Info.FillMatrix,
                                             frame.Info.ObjectMatrix, TAffineMatrix{}, angle);
    curve->Color = static_cast<uint32_t>(style->GetFillRef());
  }
}

TGeoCurveList TznTextBox::GetCurves() {
  TGeoCurveList curves;
  if (!TextStream) return curves;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    // Marks, tabs and spaces leave no ink, whatever box a font may give
    // them, and overflow text is not on the page: neither is cut.
    const TTextChar* c = TextStream->GetChar(i);
    if (c->IsWhiteSpace() || c->GetState(ccHidden)) continue;
    for (TGeoCurvePtr& curve : GetCharCurves(c, true)) curves.push_back(std::move(curve));
  }
  for (TGeoCurvePtr& curve : GetUnderlineCurves()) curves.push_back(std::move(curve));
  return curves;
}

TGeoCurveList TznTextBox::GetCurvesIf(uint32_t mask) {
  return (mask & GetCurveCaps()) == mask ? GetCurves() : TGeoCurveList{};
}

uint32_t TznTextBox::GetGeometryCRC() {
  // The value 1 is reserved among the objects' geometry checksums.
  const uint32_t crc = static_cast<uint32_t>(GeoStamp) ^ CalcMatrixCRC(GetPlacement());
  return crc == 1 ? 2 : crc;
}

std::vector<TGeoCurvePtr> TznTextBox::GetUnderlineCurves() const {
  std::vector<TGeoCurvePtr> curves;
  if (!TextStream) return curves;
  const TAffineMatrix placement = TextData->Params.GetFrame();
  const TUnderlinePaths& paths = TextStream->Underlines();
  for (int32_t i = 0; i < paths.Count(); ++i) {
    const TUnderlinePath* path = paths.GetPath(i);
    for (const TTransformedBounds& quad : path->Polygons()) {
      TGeoCurvePtr curve = TGeoCurve::Create(&placement);
      curve->BeginUpdate(kUnderlineTolerance);
      for (size_t k = 0; k < 4; ++k) curve->AddPoint(quad[k]);
      curve->EndContour(true);
      curve->EndUpdate();
      curve->Color = static_cast<uint32_t>(path->FillRef);
      curves.push_back(std::move(curve));
    }
  }
  return curves;
}

}  // namespace zn
