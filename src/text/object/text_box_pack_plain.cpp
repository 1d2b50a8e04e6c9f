// The plain layout of a text object: the packer of its kind over its own
// stream, without path binding, text wrap or columns, and the placement and
// bounds that the life cycle and the drawing need. The full layout with its
// path and wrap caches replaces this file.
#include "geometry/curve/geo_stamp.h"
#include "text/layout/text_arc_packer.h"
#include "text/layout/text_box_packer.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// Chooses the packer and fills in its settings; the caller still has to set Lines. It reads
// BoxWidth from the stream, so the stream must already hold the current parameters. Path text and
// a box of width 0 both get the plain packer.
TRef<TTextPacker> MakePacker(const TTextParam& p, TZNTextStream& stream) {
  if (p.GetKind() == tkArc) {
    auto arc = MakeRef<TArcTextPacker>();
    arc->StartAngle = p.GetFloat(kTextStartSlot);
    arc->Radius = p.GetFloat(kTextRadiusSlot);
    arc->ArcMode = p.GetInt(kTextArcModeSlot);
    return arc;
  }
  if (p.GetKind() != tkPath && stream.BoxWidth != 0) {
    auto box = MakeRef<TTextBoxTextPacker>();
    box->BoxWidth = stream.BoxWidth;
    box->BoxHeight = stream.BoxHeight;
    // The provider is bound to the stream's address, so the stream must outlive the packer.
    box->TabStopProvider = TTabStopProvider::Bind<&TZNTextStream::FindTabStop>(&stream);
    box->BulletIndent = p.GetFloat(kTextBulletIndentSlot);
    box->ColumnCount = 1;
    box->ColumnWidth = stream.BoxWidth;
    box->LayoutMode = p.GetInt(kTextBreakModeSlot);
    box->BreakWords = p.BreaksWords();
    box->JustificationShare = p.GetFloat(kTextLetterShareSlot);
    box->FlexFactor = p.GetFloat(kTextStretchFactorSlot);
    return box;
  }
  return MakeRef<TTextPacker>();
}

}  // namespace

void TznTextBox::PackText(bool preview) {
  TZNTextStream* stream = preview && PreviewStream ? PreviewStream.get() : TextStream.get();
  if (!stream) return;
  const TTextParam& p = (preview && PreviewData ? *PreviewData : *TextData).Params;
  // The old direction is compared before it is overwritten, because a change calls for new
  // measures and a new stamp.
  const bool verticalChanged = p.IsVertical() != stream->VerticalLayout;
  stream->VerticalLayout = p.IsVertical();
  if (p.GetInt(kTextKerningSlot) != stream->KerningMode) {
    stream->KerningMode = p.GetInt(kTextKerningSlot);
    stream->ResetKerning();
  }
  if (verticalChanged) {
    stream->MeasureAll();
    GeoStamp = NewGeoStamp();
  }
  // Follows the mode change and the measuring above, so that kerning is worked out from current
  // values.
  stream->UpdateKerning();
  stream->BoxWidth = p.GetFloat(kTextFrameWidthSlot);
  stream->BoxHeight = p.GetFloat(kTextFrameHeightSlot);
  stream->Tracking = p.GetFloat(kTextCharSpacingSlot);
  stream->LineSpacing = p.GetFloat(kTextLineSpacingSlot);
  stream->SpaceFactor = p.GetFloat(kTextWordSpacingSlot);
  stream->SetStateRange(0, stream->GetCharCount() - 1, 1u << 8, false);
  // Declared before the packer and so destroyed after it, which keeps the packer's plain pointer
  // to the lines valid.
  const auto lines = stream->MakeProxyLines();
  const TRef<TTextPacker> packer = MakePacker(p, *stream);
  packer->Lines = lines.get();
  packer->Pack();
  stream->ApplyPlacements(*lines);
  stream->UpdateUnderlines();
  stream->UpdateBoundsIfNeeded();
}

TAffineMatrix TznTextBox::GetPlacement() const { return TextData->Params.GetFrame(); }

TAffineMatrix TznTextBox::GetPreviewPlacement() const {
  // Preview data alone is not enough: unless InPreview is set too, the committed placement is
  // used.
  return InPreview && PreviewData ? PreviewData->Params.GetFrame() : GetPlacement();
}

TRect2D TznTextBox::GetDrawBounds(const IMatrix* matrix, float pixelSize) const {
  if (!TextStream) return kEmptyShapeRect;
  TextStream->UpdateBoundsIfNeeded();
  // Both rectangles are needed, since ink can reach outside the character cells and a blank has a
  // cell but no ink.
  const TRect2D local = RectUnion(TextStream->CellBounds(), TextStream->InkBounds());
  if (!RectIsValid(local)) return kEmptyShapeRect;
  TAffineMatrix m = GetPlacement();
  if (matrix) {
    TMatrixElements e;
    matrix->GetElements(e);
    m = AffineConcat(m, ElementsToAffine(e));
  }
  // The margin is added after the transform, so the text's own scale does not change it. A pixel
  // size of 0.5 gives a margin of 2.
  return RectInflate(TMatrixObj::CreateFromElements(AffineToElements(m))->TransformRect(local), 4 * pixelSize);
}

void TznTextBox::BakeVerticalScale() {
  if (!TextStream) return;
  TAffineParams parts;
  AffineDecompose(GetPlacement(), parts);
  // A zero scale would turn each size into 0 and lose it for good. The small substitute keeps the
  // proportions: size 12 becomes 0.0012.
  const float sy = parts.ScaleY == 0 ? 0.0001f : static_cast<float>(parts.ScaleY);
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i)
    if (TTextStyle* style = TextStream->GetChar(i)->TextStyle())
      style->SetFloatVar(kStyleSize, style->GetFloatVar(kStyleSize) * sy);
}

void TznTextBox::UpdateResourceUsage(bool) {}

}  // namespace zn
