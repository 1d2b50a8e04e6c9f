// Laying a text object out: choosing and driving the packer of its kind,
// the frame and columns of box text, and the queries that hit tests and
// style edits make on the laid-out text.
#include <algorithm>
#include <bit>

#include "foundation/general_utils.h"
#include "geometry/curve/geo_stamp.h"
#include "text/layout/text_arc_packer.h"
#include "text/layout/text_box_packer.h"
#include "text/layout/text_path_packer.h"
#include "text/object/text_box.h"
#include "text/text_style.h"

namespace zn {
namespace {

// A character state bit that every layout clears before packing.
constexpr uint32_t kLayoutStateMask = 1u << 8;
// The column gap share stays below one whole column plus gap.
constexpr float kMaxColumnGapShare = 0.99f;
// The part of a line's band the wrap shape is asked about: the bulk of the
// glyphs, not the ascenders and descenders that may reach into an obstacle.
constexpr float kWrapBandTop = 0.2f;
constexpr float kWrapBandBottom = 0.9f;

// Gives the path curve the identity matrix for the packer's run and its own
// matrix back afterwards, however the run ends.
class TIdentityMatrixScope {
 public:
  explicit TIdentityMatrixScope(TGeoCurve& curve) : curve_(curve), saved_(curve.GetMatrix()) {
    curve_.SetMatrix(TAffineMatrix{});
  }
  ~TIdentityMatrixScope() { curve_.SetMatrix(saved_); }
  // A copy would put the saved matrix back a second time, perhaps over a later change, so copying
  // is ruled out.
  TIdentityMatrixScope(const TIdentityMatrixScope&) = delete;
  TIdentityMatrixScope& operator=(const TIdentityMatrixScope&) = delete;

 private:
  TGeoCurve& curve_;
  // Initialized before the constructor body sets the identity, so it holds the matrix the curve
  // came in with.
  TAffineMatrix saved_;
};

}  // namespace

// Falls back to the committed data when a preview is asked for but none exists, so callers need no
// check on PreviewData. TextData itself must be set.
const TTextData& TznTextBox::DataFor(bool preview) const {
  return preview && PreviewData ? *PreviewData : *TextData;
}

void TznTextBox::RenewGeoStamp() { GeoStamp = NewGeoStamp(); }

int32_t TznTextBox::GetKind(bool preview) const { return DataFor(preview).Params.GetKind(); }

int32_t TznTextBox::GetColumnCount(bool preview) const {
  return DataFor(preview).Params.GetInt(kTextColumnsSlot);
}

// For any kind but frame text the outputs stay unwritten. A side that is almost zero also gives
// false, so callers use the size only after a true result.
bool TznTextBox::GetFrameSize(bool preview, float& width, float& height) const {
  const TTextParam& p = DataFor(preview).Params;
  if (p.GetKind() != tkFrame) return false;
  width = p.GetFloat(kTextFrameWidthSlot);
  height = p.GetFloat(kTextFrameHeightSlot);
  return !AlmostZero(width) && !AlmostZero(height);
}

bool TznTextBox::GetColumnMetrics(bool preview, float& columnWidth, float& gap) const {
  columnWidth = 0;
  gap = 0;
  float width, height;
  const int32_t columns = GetColumnCount(preview);
  if (!GetFrameSize(preview, width, height) || columns <= 0) return false;
  if (columns == 1) {
    columnWidth = width;
    return true;
  }
  // With the share held below 1 and at least two columns here, the divisor below stays above 1 and
  // a column keeps some width.
  const float share = std::clamp(DataFor(preview).Params.GetFloat(kTextColumnGapSlot), 0.0f, kMaxColumnGapShare);
  // One unit is a column plus its gap, and the last column has no gap after it. For width 290, 3
  // columns and share 0.1 the unit is 290 / 2.9 = 100: columns of 90 and gaps of 10, and 3 * 90 +
  // 2 * 10 gives 290 again.
  const float unit = SafeDivide(width, static_cast<float>(columns) - share);
  columnWidth = unit * (1 - share);
  gap = unit * share;
  return true;
}

// Stream and data fall back to the committed ones independently of each other. The pointers handed
// out stay owned by this object.
void TznTextBox::GetCurrentData(TZNTextStream*& stream, TTextData*& data, TAffineMatrix& placement) const {
  stream = PreviewStream ? PreviewStream.get() : TextStream.get();
  data = PreviewData ? PreviewData.get() : TextData.get();
  placement = GetPreviewPlacement();
}

TWrapSpanList TznTextBox::GetWrapSpans(int32_t, int32_t, float right, float left, float bottom, float top) const {
  const TRect2D band{left, top, right, bottom};
  if (!WrapShape) return TWrapSpanList(left, right, band);
  const float height = bottom - top;
  // For a line from top 100 to bottom 110 the shape is asked about 102 to 109 only.
  return WrapShape->GetSpans(right, left, top + height * kWrapBandBottom, top + height * kWrapBandTop);
}

void TznTextBox::SetText(const std::u16string& text) {
  if (!TextStream) return;
  TextStream->SetText(text);
  PackText(false);
}

// Copies the parameters into the stream, lets one packer place the glyphs on proxy lines, then
// writes the placements back to the stream. A preview without its own stream is packed into the
// committed one.
void TznTextBox::PackText(bool preview) {
  TZNTextStream* stream = preview && PreviewStream ? PreviewStream.get() : TextStream.get();
  if (!stream) return;
  const TTextParam& p = DataFor(preview).Params;

  // Compared before the next line overwrites the old direction; afterwards the change could no
  // longer be seen.
  const bool verticalChanged = p.IsVertical() != stream->VerticalLayout;
  stream->VerticalLayout = p.IsVertical();
  const int32_t kerning = p.GetInt(kTextKerningSlot);
  if (kerning != stream->KerningMode) {
    stream->KerningMode = kerning;
    stream->ResetKerning();
  }
  if (verticalChanged) {
    // Glyph measures depend on the direction, so they are renewed before any packer reads them.
    stream->MeasureAll();
    RenewGeoStamp();
  }
  stream->UpdateKerning();

  stream->BoxWidth = p.GetFloat(kTextFrameWidthSlot);
  stream->BoxHeight = p.GetFloat(kTextFrameHeightSlot);
  stream->Tracking = p.GetFloat(kTextCharSpacingSlot);
  stream->LineSpacing = p.GetFloat(kTextLineSpacingSlot);
  stream->SpaceFactor = p.GetFloat(kTextWordSpacingSlot);
  stream->SetStateRange(0, stream->GetCharCount() - 1, kLayoutStateMask, false);

  // The packers hold only a plain pointer to these lines, so the list is owned here and outlives
  // each of them.
  const std::unique_ptr<TProxyLineList> lines = stream->MakeProxyLines();
  const int32_t kind = p.GetKind();
  if (kind == tkArc) {
    auto packer = MakeRef<TArcTextPacker>();
    packer->Lines = lines.get();
    packer->StartAngle = p.GetFloat(kTextStartSlot);
    packer->Radius = p.GetFloat(kTextRadiusSlot);
    packer->ArcMode = p.GetInt(kTextArcModeSlot);
    packer->Pack();
  } else if (kind == tkPath && HasPathCurve()) {
    auto packer = MakeRef<TPathTextPacker>();
    packer->Lines = lines.get();
    packer->Path = PathCurve.get();
    packer->StartOffset = p.GetFloat(kTextStartSlot);
    // The glyphs are placed in the text's own coordinates.
    TIdentityMatrixScope identity(*PathCurve);
    packer->Pack();
  } else if (kind == tkPath) {
    // Path text that has no curve to follow is laid out as plain text instead of being left
    // unplaced.
    auto packer = MakeRef<TTextPacker>();
    packer->Lines = lines.get();
    packer->Pack();
  } else {
    // Has to come before the test of WrapShape that decides whether the packer gets a wrap
    // provider.
    PrepareWrapShape();
    if (stream->BoxWidth != 0) {
      auto packer = MakeRef<TTextBoxTextPacker>();
      packer->Lines = lines.get();
      packer->BoxWidth = stream->BoxWidth;
      packer->BoxHeight = stream->BoxHeight;
      packer->TabStopProvider = TTabStopProvider::Bind<&TZNTextStream::FindTabStop>(stream);
      packer->BulletIndent = p.GetFloat(kTextBulletIndentSlot);
      if (p.WrapsInShape() && WrapShape) packer->WrapSpanProvider = TWrapSpanProvider::Bind<&TznTextBox::GetWrapSpans>(this);
      float columnWidth, gap;
      const int32_t columns = GetColumnCount(preview);
      // When no column metrics can be had, as with a frame of zero height, the text falls back to
      // one column of the full box width.
      if (columns > 1 && GetColumnMetrics(preview, columnWidth, gap)) {
        packer->ColumnCount = columns;
        packer->ColumnWidth = columnWidth;
        packer->ColumnGap = gap;
      } else {
        packer->ColumnCount = 1;
        packer->ColumnWidth = stream->BoxWidth;
        packer->ColumnGap = 0;
      }
      packer->LayoutMode = p.GetInt(kTextBreakModeSlot);
      packer->BreakWords = p.BreaksWords();
      packer->JustificationShare = p.GetFloat(kTextLetterShareSlot);
      packer->FlexFactor = p.GetFloat(kTextStretchFactorSlot);
      packer->Pack();
    } else {
      auto packer = MakeRef<TTextPacker>();
      packer->Lines = lines.get();
      packer->Pack();
    }
  }

  // The packer's results live in the proxy lines until this call, so it comes before their release
  // and before the underlines and bounds are updated.
  stream->ApplyPlacements(*lines);
  lines->ReleaseAll();
  stream->UpdateUnderlines();
  stream->UpdateBoundsIfNeeded();
}

// ---- Styles and hit tests ------------------------------------------------------

void TznTextBox::BakeVerticalScale() {
  if (!TextStream) return;
  float sx, sy;
  TextPlacementScales(GetPlacement(), sx, sy);
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i)
    if (TTextStyle* style = TextStream->GetChar(i)->TextStyle())
      style->SetFloatVar(kStyleSize, style->GetFloatVar(kStyleSize) * sy);
}

// Converts a copy of the style between text and world units. The width scale is stored as an
// offset from 1, hence the added and subtracted 1. With scales 3 and 2, r is 1.5: size 10 and
// width 0.2 become 20 and 1.2 * 1.5 - 1 = 0.8.
TTextStyleValues TznTextBox::ScaleStyleToWorld(const TTextStyleValues& style, bool toWorld) const {
  TTextStyleValues result = style;
  float sx, sy;
  TextPlacementScales(GetPlacement(), sx, sy);
  const float r = sx / sy;
  if (AlmostZero(r)) return result;
  // Style values are stored as 32-bit integers, so floats are read and written by their bits, not
  // by numeric conversion.
  auto getFloat = [&](int32_t index) { return std::bit_cast<float>(result[index]); };
  auto setFloat = [&](int32_t index, float v) { result[index] = std::bit_cast<int32_t>(v); };
  const float size = getFloat(kStyleSize);
  const float width = getFloat(kStyleWidthScale);
  if (toWorld) {
    setFloat(kStyleSize, sy * size);
    setFloat(kStyleWidthScale, (width + 1) * r - 1);
  } else {
    setFloat(kStyleSize, size / sy);
    // The exact inverse of the world case: (0.8 + 1 - 1.5) / 1.5 gives 0.2 back.
    setFloat(kStyleWidthScale, (width + 1 - r) / r);
  }
  return result;
}

int32_t TznTextBox::GetCharIndexAt(const TPoint2D& p) const {
  if (!TextStream) return -1;
  const TPoint2D local = AffineTransformPt(AffineInvert(GetPlacement()), p);
  const int32_t kind = GetKind(false);
  // These layouts do not run as one block of lines, so the nearest character is taken instead of a
  // caret position.
  if (kind == tkArc || kind == tkPath || (kind == tkFrame && GetColumnCount(false) > 1))
    return TextStream->NearestCharAt(local);
  const int32_t caret = TextStream->CaretAtPoint(local);
  return caret >= 0 ? caret : TextStream->CharAtPoint(local);
}

}  // namespace zn
