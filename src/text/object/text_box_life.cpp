// The text object's life cycle: its end, copies, and the default look.
#include "document/edit/edit_state_data.h"
#include "text/object/text_box.h"
#include "text/object/text_stream_edit.h"
#include "text/text_state.h"

namespace zn {

TznTextBox::~TznTextBox() = default;

void TznTextBox::Assign(const TZnLink& source) {
  TznEditableShape::Assign(source);
  const auto* text = dynamic_cast<const TznTextBox*>(&source);
  // A source of another class passes on only what the base class copied above.
  if (!text) return;
  if (text->TextStream) SetTextStream(text->TextStream->CloneForOwner());
  // Data and curves are cloned so that later edits to one object do not reach the other. A source
  // without a stream leaves this object's stream in place.
  SetTextData(text->TextData->Clone());
  SetPathSourceCurve(text->PathSourceCurve ? text->PathSourceCurve->Clone() : nullptr);
  SetPathCurve(text->PathCurve ? text->PathCurve->Clone() : nullptr);
  // Copied, not renewed: both objects carry the same stamp after the assignment.
  GeoStamp = text->GeoStamp;
  StoredRecord = text->StoredRecord;
}

void TznTextBox::ApplyDefaults() {
  const TTextState* state = TextState();
  if (!state) return;
  ApplyDefaultStyle(state->DefaultTextStyle().Values());
  ApplyDefaultFill(state->DefaultFillStyle().GetValues());
}

void TznTextBox::ApplyDefaultStyle(const TTextStyleValues& values) {
  if (!TextStream) return;
  TextStream->SetSelectionValues(values);
  TextStream->Invalidate();
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    TTextChar* c = TextStream->GetChar(i);
    // A character without a style gets one of its own first, since the loop below writes into it.
    if (!c->TextStyle()) c->SetTextStyle(TTextStyle::Clone(nullptr));
    // Value 11 holds the paragraph's alignment and flags: the character keeps it.
    for (int32_t v = 0; v < kStyleParagraph; ++v) c->TextStyle()->SetIntVar(v, values[v]);
  }
  // PackText measures again only when the text direction changes, so new sizes must be measured
  // here first.
  TextStream->MeasureAll();
  PackText(false);
}

// Unlike the style, the fill is set without measuring or packing again.
void TznTextBox::ApplyDefaultFill(const TFillStyleValues& values) {
  if (!TextStream) return;
  TextStream->SetSelectionValues(values);
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    TTextChar* c = TextStream->GetChar(i);
    if (!c->FillStyle()) c->SetFillStyle(std::make_unique<TFillStyle>());
    c->FillStyle()->SetValues(values);
  }
}

}  // namespace zn
