// Conversions of a text object into another text kind. Each builds a new
// object from a copy of the state and the text; the source is not touched.
#include <bit>

#include "text/object/text_box.h"

namespace zn {
namespace {

// -pi/2 as the single the arc start angle is stored as.
const float kArcStartAngle = std::bit_cast<float>(0xBFC90FDBu);
// The radius an arc text gets when the source has no placed text.
constexpr float kFallbackArcRadius = 100.0f;

TAffineMatrix WithOrigin(TAffineMatrix m, const TPoint2D& origin) {
  m.DX = origin.X;
  m.DY = origin.Y;
  return m;
}

// The ascent of the first character (the leading paragraph mark): how far
// the first baseline lies below the corner of a text box.
float FirstAscent(const TZNTextStream& stream) {
  float ascent = 0, descent = 0, advance = 0;
  const TTextChar* first = stream.GetChar(0);
  if (!first || !first->GetCellMetrics(ascent, descent, advance)) return 0;
  return ascent;
}

// The vector that moves a point by Distance along the text's own y axis.
TPoint2D AlongTextY(const TAffineMatrix& m, float distance) {
  return VecFromTo(AffineTransformPt(m, {0, 0}), AffineTransformPt(m, {0, distance}));
}

// A copy of State as a placed text of Kind without frame or vertical option.
TRef<TTextData> ConvertedState(const TTextData& state, int32_t kind, const TAffineMatrix& placement) {
  TRef<TTextData> data = state.Clone();
  TTextParam& p = data->Params;
  for (int32_t slot : {kTextKeptSlot0, kTextKeptSlot1, kTextFrameWidthSlot, kTextFrameHeightSlot})
    p.SetFloat(slot, 0.0f);
  p.SetInt(kTextKindSlot, kind);
  p.SetFrame(placement);
  p.SetVertical(false);
  return data;
}

TRef<TznTextBox> NewText(TRef<TTextData> data, TRef<TZNTextStream> stream) {
  auto text = MakeRef<TznTextBox>();
  text->SetTextData(std::move(data));
  text->SetTextStream(std::move(stream));
  return text;
}

}  // namespace

TRef<TznTextBox> TznTextBox::ConvertToArtisticText() const {
  const TAffineMatrix m = GetPlacement();
  TPoint2D origin{m.DX, m.DY};
  switch (TextData->Params.GetKind()) {
    case tkFrame:
      // The first baseline stays where it is: the origin moves down to it.
      origin = VecAdd(origin, AlongTextY(m, FirstAscent(*TextStream)));
      break;
    case tkPath: {
      TPoint2D first{0, 0};
      if (const TTextChar* c = TextStream->GetChar(0)) c->GetOrigin(first);
      origin = AffineTransformPt(m, first);
      break;
    }
    default:
      break;
  }
  TRef<TznTextBox> text = NewText(ConvertedState(*TextData, tkArtistic, WithOrigin(m, origin)),
                                  TextStream->ExtractLines(0, TextStream->GetCharCount() - 1));
  text->PackText(false);
  return text;
}

TRef<TznTextBox> TznTextBox::ConvertToArcText() const {
  const TAffineMatrix m = GetPlacement();
  TextStream->UpdateBoundsIfNeeded();
  const TRect2D b = TextStream->CellBounds();
  float radius = kFallbackArcRadius;
  TAffineMatrix placement = m;
  if (RectIsValid(b)) {
    // The circle touches the middle of the text's bottom edge from below.
    const float w = b.Right - b.Left;
    radius = w / 4;
    placement = WithOrigin(m, AffineTransformPt(m, {b.Left + w / 2, b.Bottom + radius}));
  }
  TRef<TTextData> data = ConvertedState(*TextData, tkArc, placement);
  data->Params.SetFloat(kTextRadiusSlot, radius);
  data->Params.SetFloat(kTextStartSlot, kArcStartAngle);
  data->Params.SetInt(kTextArcModeSlot, 1);
  TRef<TZNTextStream> lines = TextStream->ExtractLines(0, TextStream->GetCharCount() - 1);
  lines->SetRangeMode(0, lines->GetCharCount() - 1, kAlignCentre);
  lines->VerticalLayout = false;
  TRef<TznTextBox> text = NewText(std::move(data), std::move(lines));
  text->TextStream->MeasureAll();
  text->PackText(false);
  return text;
}

TRef<TznTextBox> TznTextBox::ConvertToVerticalText() const {
  TRef<TznTextBox> text = ConvertToArtisticText();
  text->TextData->Params.SetInt(kTextKindSlot, tkVertical);
  text->TextData->Params.SetVertical(true);
  text->TextStream->MeasureAll();
  text->PackText(false);
  return text;
}

TRef<TznTextBox> TznTextBox::ConvertToPathText() const {
  TRef<TznTextBox> text = ConvertToArtisticText();
  text->BakeVerticalScale();
  TTextParam& p = text->TextData->Params;
  p.SetInt(kTextKindSlot, tkPath);
  p.SetFrame(TAffineMatrix{});
  p.SetFloat(kTextRadiusSlot, 0.0f);
  p.SetFloat(kTextStartSlot, 0.0f);
  return text;
}

TRef<TznTextBox> TznTextBox::ConvertToTextBox() const {
  auto text = MakeRef<TznTextBox>();
  text->Assign(*this);
  const TAffineMatrix m = GetPlacement();
  TPoint2D origin{m.DX, m.DY};
  // Artistic text is placed by its first baseline, a text box by its corner.
  if (TextData->Params.GetKind() == tkArtistic) origin = VecAdd(origin, AlongTextY(m, -FirstAscent(*TextStream)));
  TPoint2D extent{0, 0};
  TextStream->MeasureRange(0, TextStream->GetCharCount() - 1, extent);
  TTextParam& p = text->TextData->Params;
  p.SetInt(kTextKindSlot, tkFrame);
  p.SetFloat(kTextFrameWidthSlot, extent.X);
  p.SetFloat(kTextFrameHeightSlot, extent.Y);
  p.SetFrame(WithOrigin(m, origin));
  text->TextStream->MeasureAll();
  text->PackText(false);
  return text;
}

}  // namespace zn
