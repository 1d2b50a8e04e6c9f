// The text mode's clipboard and selection actions on a text object: plain
// text goes to and comes from the host clipboard; pasting types the text
// at the caret as one undo step.
#include "foundation/text/utf_text.h"
#include "platform/host_clipboard.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {

bool TznTextBox::CopyText() {
  if (!TextStream) return false;
  const int32_t last = TextStream->GetCharCount() - 1;
  std::u16string text;
  const bool all = TextStream->SelectionCount() == 0;
  // Character 0 is the text's leading mark, never copied.
  for (int32_t i = 1; i <= last; ++i) {
    const TTextChar* c = TextStream->GetChar(i);
    if (!all && !c->GetState(ccSelected)) continue;
    text += c->IsParagraphEnd() ? u'\n' : c->Code;
  }
  if (text.empty()) return false;
  if (IHostClipboard* clipboard = HostClipboard()) clipboard->SetText(Utf16ToUtf8(text));
  return true;
}

void TznTextBox::CutText() {
  if (CopyText()) DeleteSelection();
}

void TznTextBox::DeleteSelection() {
  if (!CanType() || TextStream->SelectionCount() == 0) return;
  BeforeEdit(true);
  AfterEdit();
  CommitTyping();
}

void TznTextBox::PasteText() {
  IHostClipboard* clipboard = HostClipboard();
  if (!clipboard || !CanType()) return;
  const std::u16string text = Utf8ToUtf16(clipboard->GetText());
  if (text.empty()) return;
  CommitTyping();
  BeforeEdit(true);
  // Line breaks of any platform become paragraph marks.
  std::u16string run;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch != u'\r' && ch != u'\n') {
      run += ch;
      continue;
    }
    if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (!run.empty()) TextStream->TypeText(run, 0);
    run.clear();
    TextStream->TypeParagraphBreak();
  }
  if (!run.empty()) TextStream->TypeText(run, 0);
  AfterEdit();
  CommitTyping();
}

void TznTextBox::SelectAll() {
  if (!TextStream) return;
  CommitTyping();
  TextStream->ClearSelection();
  TextStream->SelectRange(1, TextStream->GetCharCount() - 1);
  TextStream->SetAnchor(0);
  TextStream->SetCaret(TextStream->GetLastPlacedIndex());
  TextStream->Invalidate();
  TextStream->UpdateBoundsIfNeeded();
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
}

}  // namespace zn
