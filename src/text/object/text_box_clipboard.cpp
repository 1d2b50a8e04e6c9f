// The text mode's clipboard and selection actions on a text object. Copied
// characters go to the program's clipboard with their look and the fonts and
// fills they use; pasted into a text of the program they keep it, carrying
// their resources into another document when they came from one. Text of
// other programs is typed at the caret as plain text. Either paste is one
// undo step.
#include "document/file/clipboard_text.h"
#include "document/link_document.h"
#include "document/zn_document.h"
#include "foundation/text/utf_text.h"
#include "platform/host_clipboard.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/text_state.h"

namespace zn {
namespace {

// Null when there is no text state, no host, or a host without a clipboard; the callers then fall
// back to the plain text of HostClipboard().
ITextClipboard* ProgramTextClipboard() {
  ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
  return host ? host->TextClipboard() : nullptr;
}

// 0 stands for no document as well as for one that is not a TZnDocument.
int32_t DocumentID(const TRef<IDocServerOwner>& document) {
  const auto* doc = dynamic_cast<const TZnDocument*>(document.get());
  return doc ? doc->GetID() : 0;
}

// Line breaks of any platform become paragraph marks, and back.
std::u16string PlainTextOf(const TZNTextStream& stream) {
  std::u16string text;
  // Starts at 1 because character 0 only opens the stream: "A", mark, "B" after it gives "A\nB",
  // with no line break in front.
  for (int32_t i = 1; i < stream.GetCharCount(); ++i) {
    const TTextChar* c = stream.GetChar(i);
    text += c->IsParagraphEnd() ? u'\n' : c->Code;
  }
  return text;
}

}  // namespace

// Fills text and copy with all characters or only the selected ones, their style values made
// absolute so that PasteText can fit them to a text of another scale. Character 0 goes along
// whatever the selection is, as the opening of the new stream. On false both outputs are left
// empty.
bool TznTextBox::CopyPlacedChars(bool all, std::u16string& text, TRef<TZNTextStream>& copy) const {
  text.clear();
  copy = nullptr;
  if (!TextStream || TextStream->GetCharCount() == 0) return false;
  auto stream = MakeRef<TZNTextStream>();
  stream->InsertCharObj(TextStream->GetChar(0)->Clone(), -1);
  for (int32_t i = 1; i < TextStream->GetCharCount(); ++i) {
    const TTextChar* c = TextStream->GetChar(i);
    if (!all && !c->GetState(ccSelected)) continue;
    TRef<TTextChar> clone = c->Clone();
    clone->SetState(ccSelected, false);
    if (TTextStyle* style = clone->TextStyle()) {
      const TTextStyleValues world = ScaleStyleToWorld(style->Values(), true);
      for (int32_t v = 0; v < kTextStyleValueCount; ++v) style->SetIntVar(v, world[size_t(v)]);
    }
    stream->InsertCharObj(std::move(clone), -1);
  }
  // Character 0 alone means that nothing was taken.
  if (stream->GetCharCount() < 2) return false;
  text = PlainTextOf(*stream);
  copy = std::move(stream);
  return true;
}

// Without a selection the whole text is taken. Resources stay null and the document ID 0 when the
// text has no document with a server; PasteText then inserts the characters with their font and
// fill ids unchanged.
TRef<TClipboardText> TznTextBox::MakeClipboardText() {
  std::u16string text;
  TRef<TZNTextStream> stream;
  if (!TextStream || !CopyPlacedChars(TextStream->SelectionCount() == 0, text, stream)) return nullptr;
  TRef<TDocResourceList> resources;
  int32_t docID = 0;
  const TRef<IDocServerOwner> document = GetLinkDocument(static_cast<IznLinkObj*>(this));
  if (document && document->GetDocServer()) {
    docID = DocumentID(document);
    resources = MakeRef<TDocResourceList>();
    resources->AttachServers(document->GetDocServer());
    for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
      const TTextChar* c = stream->GetChar(i);
      if (const TTextStyle* style = c->TextStyle()) resources->AddFont(style->GetIntVar(kStyleFontEntry));
      if (const TFillStyle* fill = c->FillStyle()) {
        resources->AddFillRef(fill->GetFillRef());
        // The line colour is a fill reference too, but counts only while the outline is on;
        // PasteText makes the same distinction.
        if (fill->HasOutline()) resources->AddFillRef(fill->GetLineColor());
      }
    }
    resources->DetachServers();
    resources->ID = docID;
  }
  return MakeRef<TClipboardText>(std::move(text), TRef<TRefObj>(stream.get()), std::move(resources), docID);
}

// False means that nothing was copied, which keeps CutText from deleting. The host clipboard gets
// only UTF-8 text, without styles or resources.
bool TznTextBox::CopyText() {
  if (!TextStream) return false;
  TRef<TClipboardText> copied = MakeClipboardText();
  if (!copied) return false;
  if (ITextClipboard* clipboard = ProgramTextClipboard())
    clipboard->CopyText(copied);
  else if (IHostClipboard* host = HostClipboard())
    host->SetText(Utf16ToUtf8(copied->Text));
  InvalidateProps();
  return true;
}

// With no selection CopyText still copies the whole text, but DeleteSelection returns at once, so
// nothing is removed.
void TznTextBox::CutText() {
  if (CopyText()) DeleteSelection();
}

void TznTextBox::DeleteSelection() {
  if (!CanType() || TextStream->SelectionCount() == 0) return;
  BeforeEdit(true);
  AfterEdit();
  // Closes the edit at once, so that later typing does not join the deletion's undo step.
  CommitTyping();
}

// The program's clipboard, when there is one, decides alone; the host's is asked only in its
// absence.
bool TznTextBox::CanPasteText() const {
  if (ITextClipboard* clipboard = ProgramTextClipboard()) return clipboard->CanPasteText();
  IHostClipboard* host = HostClipboard();
  return host && !host->GetText().empty();
}

void TznTextBox::PasteText() {
  if (!CanType() || !CanPasteText()) return;
  if (!GetParentLink()) {
    // A new text still waiting at its press goes into the document first.
    if (!EditContext) return;
    EditContext->HandleObjectChange(static_cast<IznLinkObj*>(this), nullptr, kTextChangeStarting);
  }
  ITextClipboard* clipboard = ProgramTextClipboard();
  const TRef<TClipboardText> own = clipboard ? clipboard->GetOwnText() : nullptr;
  auto* styled = own ? dynamic_cast<TZNTextStream*>(own->TextData.get()) : nullptr;
  // Without a stream from this program only plain text is left to paste. PastePlainText opens and
  // commits its own edit, so it is called before the edit below begins.
  if (!styled) {
    const std::u16string plain =
        clipboard ? clipboard->GetPlainText() : (HostClipboard() ? Utf8ToUtf16(HostClipboard()->GetText()) : u"");
    PastePlainText(plain);
    return;
  }
  CommitTyping();
  BeforeEdit(true);
  const TRef<IDocServerOwner> document = GetLinkDocument(static_cast<IznLinkObj*>(this));
  const int32_t docID = DocumentID(document);
  TDocResourceList* resources = own->Resources.get();
  // Merges once per run of pastes into the same document. Copied in document 3 and pasted twice
  // into 5, the first paste merges and sets ID to 5, the second skips the merge; SourceDocID stays
  // 3, so both translate.
  if (resources && document && resources->ID != docID) {
    resources->MergeInto(document->GetDocServer(), false);
    resources->ID = docID;
  }
  // Characters of another document use its fonts and fills: translated into
  // this document's whenever they came from elsewhere, also on later
  // pastes after the resources were merged.
  const bool translate = resources && own->SourceDocID != docID;
  // Inserts right after the anchor, but never ahead of character 0, which must stay first.
  int32_t at = std::clamp(TextStream->Anchor() + 1, 1, TextStream->GetCharCount());
  for (int32_t i = 1; i < styled->GetCharCount(); ++i) {
    TRef<TTextChar> c = styled->GetChar(i)->Clone();
    if (TTextStyle* style = c->TextStyle()) {
      const TTextStyleValues local = ScaleStyleToWorld(style->Values(), false);
      for (int32_t v = 0; v < kTextStyleValueCount; ++v) style->SetIntVar(v, local[size_t(v)]);
      // Must follow the loop above, which writes the font slot as well and would put the
      // untranslated id back.
      if (translate) style->SetIntVar(kStyleFontEntry, resources->TranslateFontId(style->GetIntVar(kStyleFontEntry)));
    }
    if (TFillStyle* fill = c->FillStyle(); fill && translate) {
      TFillStyle::SetSlotDirect(*fill, kFillRefSlot, resources->TranslateFillRef(fill->GetFillRef()));
      // Without an outline the line colour was never added to the resources, so -1 is stored
      // instead of a translation.
      TFillStyle::SetSlotDirect(*fill, kLineColorSlot,
                                fill->HasOutline() ? resources->TranslateFillRef(fill->GetLineColor()) : -1);
    }
    c->SetState(ccInserted, true);
    c->SetState(ccSelected, false);
    TextStream->InsertCharObj(std::move(c), at++);
  }
  // The loop leaves at one past the last new character: three characters after anchor 4 land on 5,
  // 6 and 7, at ends as 8, and caret and anchor both go to 7.
  TextStream->SetCaret(at - 1);
  TextStream->SetAnchor(at - 1);
  TextStream->MeasureAll();
  AfterEdit();
  CommitTyping();
}

// Types the text in runs between line breaks, all inside one edit, so that a single undo takes it
// back.
void TznTextBox::PastePlainText(const std::u16string& text) {
  if (text.empty()) return;
  CommitTyping();
  BeforeEdit(true);
  std::u16string run;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch != u'\r' && ch != u'\n') {
      run += ch;
      continue;
    }
    // CR LF counts as one break: "a\r\nb" gives two paragraphs, while "a\n\nb" gets an empty one
    // in between.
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
  // Character 0 is left out of the selection; the anchor at 0 marks the place before the first
  // selectable character.
  TextStream->SelectRange(1, TextStream->GetCharCount() - 1);
  TextStream->SetAnchor(0);
  TextStream->SetCaret(TextStream->GetLastPlacedIndex());
  TextStream->Invalidate();
  TextStream->UpdateBoundsIfNeeded();
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
  InvalidateProps();
}

void TznTextBox::InvalidateProps() const {
  if (ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr) host->InvalidateProps();
}

}  // namespace zn
