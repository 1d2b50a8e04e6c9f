/*
 * Makes the text objects that the text tools start from. A template gets its kind and placement
 * parameters first, then a stream holding just the end-of-text mark, and is laid out last. A new
 * text is either a clone of such a template or, without one, is built directly from the same
 * default stream.
 */
#include "text/object/text_tool_templates.h"

#include <bit>

#include "text/text_state.h"

namespace zn {
namespace {

const float kQuarterTurn = std::bit_cast<float>(0x3FC90FDBu);
const float kArcStartAngle = std::bit_cast<float>(0xBFC90FDBu);

// A stream of just the end-of-text mark in the default style and fill.
TRef<TZNTextStream> NewDefaultStream() {
  // Without a text state the mark is appended with null styles, so callers must not count on a
  // style being there.
  auto stream = MakeRef<TZNTextStream>();
  const TTextState* state = TextState();
  stream->AppendEndOfText(state ? &state->DefaultTextStyle() : nullptr, state ? &state->DefaultFillStyle() : nullptr);
  return stream;
}

void SetMarkAlignment(TZNTextStream& stream, int32_t mode) {
  // Character 0 is the end-of-text mark, the only character in these streams; if it has no text
  // style the alignment is skipped.
  if (TTextStyle* style = stream.GetChar(0)->TextStyle()) style->SetAlignment(mode);
}

}  // namespace

TRef<TznTextBox> CreateTextToolTemplate(int32_t toolID) {
  if (toolID < kArtisticTextTool || toolID > kBoxTextTool) return nullptr;
  auto text = MakeRef<TznTextBox>();
  TRef<TZNTextStream> stream = NewDefaultStream();
  TTextParam& p = text->GetTextData().Params;
  switch (toolID) {
    case kVerticalTextTool:
      p.SetInt(kTextKindSlot, tkVertical);
      p.SetVertical(true);
      p.SetFloat(kTextAngleSlot, kQuarterTurn);
      // Vertical text is marked in four places: the kind, the option bit, the quarter-turn angle
      // and this flag on the stream.
      stream->VerticalLayout = true;
      SetMarkAlignment(*stream, kAlignLeft2);
      break;
    case kArcTextTool:
      p.SetInt(kTextKindSlot, tkArc);
      // Replaces whatever radius the user's text settings put into the slot when the parameters
      // were constructed.
      p.SetFloat(kTextRadiusSlot, 100.0f);
      p.SetFloat(kTextStartSlot, kArcStartAngle);
      p.SetInt(kTextArcModeSlot, 1);
      SetMarkAlignment(*stream, kAlignCentre);
      break;
    case kPathTextTool:
      p.SetInt(kTextKindSlot, tkPath);
      p.SetFloat(kTextRadiusSlot, 0.0f);
      // The start slot defaults to the arc's -pi/2; for path text it is a start along the path, so
      // it must be cleared.
      p.SetFloat(kTextStartSlot, 0.0f);
      break;
    case kBoxTextTool:
      p.SetInt(kTextKindSlot, tkFrame);
      p.SetFloat(kTextFrameWidthSlot, 100.0f);
      p.SetFloat(kTextFrameHeightSlot, 100.0f);
      p.SetInt(kTextColumnsSlot, 1);
      p.SetFloat(kTextColumnGapSlot, 0.1f);
      SetMarkAlignment(*stream, kAlignLeft2);
      break;
    // Only the artistic tool gets here, and new parameters already have kind tkArtistic.
    default:
      break;
  }
  text->SetTextStream(std::move(stream));
  text->PackText(false);
  return text;
}

TRef<TznTextBox> NewToolText(const TznTextBox* templateText, const TPoint2D& at) {
  if (templateText) {
    TRef<TZnLink> clone = templateText->Clone();
    TRef<TznTextBox> text(dynamic_cast<TznTextBox*>(clone.get()));
    // The origin is set on the clone, so the template stays unchanged for the next press.
    text->GetTextData().Params.SetOrigin(at);
    text->ApplyDefaults();
    return text;
  }
  auto text = MakeRef<TznTextBox>();
  text->GetTextData().Params.SetOrigin(at);
  text->SetTextStream(NewDefaultStream());
  text->PackText(false);
  return text;
}

}  // namespace zn
