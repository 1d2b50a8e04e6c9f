// The selection of a text stream, its style summary and the caret.
#include <algorithm>

#include "text/text_state.h"
#include "text/text_stream.h"

namespace zn {

// Adds the range to the current selection; to replace the selection, call ClearSelection first.
// The ends may come in either order.
void TZNTextStream::SelectRange(int32_t a, int32_t b) {
  if (chars_.Count() == 0) return;
  if (a > b) std::swap(a, b);
  ClampRange(a, b);
  for (int32_t i = a; i <= b; ++i) {
    // Characters already selected are skipped, or selectionCount_ would count them twice.
    if (chars_[i]->GetState(ccSelected)) continue;
    chars_[i]->SetState(ccSelected, true);
    ++selectionCount_;
  }
  RefreshSelectionValues();
}

void TZNTextStream::ClearSelection() {
  for (TTextChar* c : chars_) c->SetState(ccSelected, false);
  if (selectionCount_ > 0) {
    selectionCount_ = 0;
    RefreshSelectionValues();
  }
}

// Summarises the selected characters, or all of them when none is selected. Style and Fill hold
// the first character's values; the Other fields differ from them just where the values are mixed.
// For 1, 2, 3 in one slot, Style holds 1 and OtherStyle ends at 3, the last that differed. Without
// characters the text state's defaults remain.
void TZNTextStream::RefreshSelectionValues() {
  TSelectionValues v;
  if (TextState()) {
    v.Style = TextState()->DefaultTextStyle().Values();
    v.Fill = TextState()->DefaultFillStyle().GetValues();
  }
  v.OtherStyle = v.Style;
  v.OtherFill = v.Fill;
  const bool all = selectionCount_ < 1;
  bool first = true;
  for (const TTextChar* c : chars_) {
    if (!all && !c->GetState(ccSelected)) continue;
    const TTextStyleValues style = StyleValuesOf(*c);
    const TFillStyleValues fill = FillValuesOf(*c);
    if (first) {
      v.Style = v.OtherStyle = style;
      v.Fill = v.OtherFill = fill;
      first = false;
      continue;
    }
    for (int32_t i = 0; i < kTextStyleValueCount; ++i)
      if (style[i] != v.Style[i]) v.OtherStyle[i] = style[i];
    for (int32_t i = 0; i < kFillStyleSlotCount; ++i)
      if (fill[i] != v.Fill[i]) v.OtherFill[i] = fill[i];
  }
  // Reused for the second pass, which compares the indents of the paragraph marks in the same way.
  first = true;
  for (const TRef<TTextChar>& mark : GetParagraphMarks(selectionCount_ > 0)) {
    const float indent = mark->TextStyle() ? mark->TextStyle()->GetFloatVar(kStyleLeftIndent) : 0.0f;
    if (first) {
      v.FirstIndent = v.OtherIndent = indent;
      first = false;
    } else if (indent != v.FirstIndent) {
      v.OtherIndent = indent;
    }
  }
  selection_ = v;
}

void TZNTextStream::SelectSameStyle(uint32_t mask) {
  // Taken before the selection is cleared, because GetSelectionStyle reads it from the selected
  // characters when there are any.
  const TTextStyleValues reference = GetSelectionStyle();
  ClearSelection();
  const int32_t last = GetLastPlacedIndex();
  for (int32_t i = 0; i <= last; ++i) {
    const TTextStyleValues values = StyleValuesOf(*chars_[i]);
    bool same = true;
    // Bit v of the mask makes value v count: mask 5 compares values 0 and 2. With mask 0 each
    // placed character matches.
    for (int32_t v = 0; v < kTextStyleValueCount && same; ++v)
      if ((mask & (1u << v)) && values[v] != reference[v]) same = false;
    chars_[i]->SetState(ccSelected, same);
  }
  Invalidate();
  // The flags were set without counting, so this pass through UpdateBounds recounts the selection
  // before its summary is refreshed.
  UpdateBoundsIfNeeded();
}

// Sets or clears several state bits at once over the range. It does not refresh the selection
// summary, even when the selected bit is among them.
void TZNTextStream::SetStateRange(int32_t a, int32_t b, uint32_t mask, bool on) {
  if (chars_.Count() == 0) return;
  if (a > b) std::swap(a, b);
  ClampRange(a, b);
  for (int32_t i = a; i <= b; ++i) chars_[i]->SetStateMask(mask, on);
  if (mask & (1u << ccSelected)) {
    // The count follows the characters so that style setters see it.
    selectionCount_ = 0;
    for (const TTextChar* c : chars_)
      if (c->GetState(ccSelected)) ++selectionCount_;
  }
}

int32_t TZNTextStream::LastSelectedIndex() const {
  // Stops before index 0, so a result of 0 means either no selection or only the first character
  // selected.
  for (int32_t i = chars_.Count() - 1; i > 0; --i)
    if (chars_[i]->GetState(ccSelected)) return i;
  return 0;
}

// Limits the result without changing caret_; the inner maximum keeps the range valid when nothing
// is placed.
int32_t TZNTextStream::GetCaretIndex() const { return std::clamp(caret_, 0, std::max(GetLastPlacedIndex(), 0)); }

void TZNTextStream::NormalizeCaret() {
  caret_ = ClampIndex(caret_);
  anchor_ = -1;
  // Clamped before it limits the caret on the next line, as it can still be -1 here.
  lastPlaced_ = ClampIndex(lastPlaced_);
  caret_ = std::min(caret_, lastPlaced_);
}

TTextStyleValues TZNTextStream::GetSelectionStyle() {
  NormalizeCaret();
  const TTextChar* atCaret = GetChar(caret_);
  // A selection decides over the caret: its first character's values are returned. With no
  // selection, the character at the caret gives the style.
  if (selectionCount_ > 0 || !atCaret) {
    RefreshSelectionValues();
    return selection_.Style;
  }
  return StyleValuesOf(*atCaret);
}

}  // namespace zn
