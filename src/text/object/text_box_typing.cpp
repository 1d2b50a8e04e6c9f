// Keyboard editing of a text object: the keys of the text mode, typing runs
// that become one undo step each, and caret moves that extend or drop the
// selection. Every edit repaints what the text covered before and after.
#include <algorithm>

#include "document/link_document.h"
#include "document/undo/preview_undo.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/doc_server.h"
#include "foundation/resources/global_server.h"
#include "foundation/text/utf_text.h"
#include "text/font_server_startup.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_stream_edit.h"

namespace zn {
namespace {

// The stored block of the characters, written anew after a typing run.
// Selection moves are the caret moves plus this.
constexpr int32_t kExtendOffset = 8;

// The caret move of Key (1 to 8), without the Shift offset; 0 for keys that
// move nothing.
int32_t CaretMoveOf(uint16_t key, bool ctrl) {
  switch (key) {
    case kTextKeyLeft:
      return ctrl ? 5 : 1;
    case kTextKeyRight:
      return ctrl ? 6 : 2;
    case kTextKeyUp:
      return 3;
    case kTextKeyDown:
      return 4;
    case kTextKeyHome:
      return 7;
    case kTextKeyEnd:
      return 8;
    default:
      return 0;
  }
}

// Where caret move Move (1 to 8) takes the caret from A, clamped.
int32_t CaretTarget(const TZNTextStream& stream, int32_t a, int32_t move) {
  switch (move) {
    case 1:
      --a;
      break;
    case 2:
      ++a;
      break;
    case 3:
      stream.CaretUp(a);
      break;
    case 4:
      stream.CaretDown(a);
      break;
    case 5:
      a = stream.WordStart(a);
      break;
    case 6:
      a = stream.WordEnd(a + 1);
      break;
    case 7:
      a = stream.LineStart(a);
      break;
    case 8:
      a = stream.LineEnd(a);
      break;
    default:
      break;
  }
  return stream.ClampIndex(a);
}

TRect2D UniteRects(const TRect2D& a, const TRect2D& b) {
  if (a.Right < a.Left) return b;
  if (b.Right < b.Left) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

bool TznTextBox::CanType() const {
  return TextStream && EditModeID() == kTextEditTextMode && TextStream->GetCaretIndex() >= 0;
}

void TznTextBox::KeyDown(uint16_t& key, TShiftState shift) {
  if (!TextStream || EditModeID() != kTextEditTextMode) return;
  const bool ctrl = (shift & kTextCtrlKey) != 0;
  if (const int32_t move = CaretMoveOf(key, ctrl)) {
    key = 0;
    CommitTyping();
    if (shift & kTextShiftKey)
      ExtendSelection(move + kExtendOffset);
    else
      MoveCaret(move);
    return;
  }
  if (ctrl) {
    // The clipboard and select-all keys of every text field; each ends the
    // typing run first.
    switch (key) {
      case kTextKeyA:
        CommitTyping();
        SelectAll();
        break;
      case kTextKeyC:
        CommitTyping();
        CopyText();
        break;
      case kTextKeyX:
        CutText();
        break;
      case kTextKeyV:
        PasteText();
        break;
      default:
        return;
    }
    key = 0;
    return;
  }
  switch (key) {
    case kTextKeyBackspace:
    case kTextKeyDelete: {
      const bool forward = key == kTextKeyDelete;
      key = 0;
      if (!CanType()) return;
      const bool selected = TextStream->SelectionCount() > 0;
      BeforeEdit(true);
      if (!selected) forward ? TextStream->DeleteForward() : TextStream->Backspace();
      AfterEdit();
      return;
    }
    case kTextKeyTab:
    case kTextKeyReturn: {
      const bool tab = key == kTextKeyTab;
      key = 0;
      CommitTyping();
      if (!CanType()) return;
      BeforeEdit(true);
      tab ? TextStream->TypeTab() : TextStream->TypeParagraphBreak();
      AfterEdit();
      return;
    }
    default:
      return;
  }
}

void TznTextBox::ReceiveText(const std::string& text) {
  if (!CanType()) return;
  BeforeEdit(true);
  TextStream->TypeText(Utf8ToUtf16(text), 0);
  AfterEdit();
}

void TznTextBox::EndTextInput() { CommitTyping(); }

void TznTextBox::InsertText(const std::u16string& text, int32_t fontEntry) {
  if (!CanType() || text.empty()) return;
  // A run in progress becomes its own step: TypeText replaces a run's whole
  // composition, so the insert must not join it.
  CommitTyping();
  BeforeEdit(true);
  TextStream->TypeText(text, fontEntry);
  AfterEdit();
  CommitTyping();
}

void TznTextBox::InsertTextData(const TData& data) {
  std::u16string text;
  if (!CanType() || !data.GetString(text)) return;
  if (!GetParentLink()) {
    if (!EditContext) return;
    EditContext->HandleObjectChange(static_cast<IznLinkObj*>(this), nullptr, kTextChangeStarting);
  }
  InsertText(text, GetSymbolFontEntry());
}

int32_t TznTextBox::GetSymbolFontEntry() {
  const TRef<IDocServerOwner> document = GetLinkDocument(this);
  TDocServer* servers = document ? document->GetDocServer() : nullptr;
  TLocalServer* fonts = servers ? servers->GetLocalServer(kFontServerID, false) : nullptr;
  if (!fonts) return 0;
  const std::unique_ptr<TData> local = fonts->TranslateData(TDataInt(kFontDataID, CurrentSymbolFontRef()));
  int32_t entry = 0;
  return local && local->GetInt(entry) ? entry : 0;
}

// ---- Typing runs ----

void TznTextBox::BeforeEdit(bool deleteSelection) {
  if (EditContext) EditContext->HandleObjectChange(static_cast<IznLinkObj*>(this), nullptr, kTextChangeStarting);
  if (!TextStream->IsTyping()) {
    // Usage counts come back with the commit, so that a run moves them once.
    UpdateResourceUsage(true);
    TextStream->BeginTyping(TextStream->GetCaretIndex());
  }
  // The area the text covers before characters go, so that what they
  // showed is repainted too.
  EditStartBounds = GetDrawBounds(nullptr, 0);
  TextStream->BeginEraseBatch();
  if (deleteSelection && TextStream->SelectionCount() > 0) TextStream->DeleteSelected();
}

void TznTextBox::AfterEdit() {
  const TRect2D before = UniteRects(EditStartBounds, GetDrawBounds(nullptr, 0));
  PackText(false);
  // Words end at the last placed character: the word at the caret is
  // checked again once its new characters are placed, so that it is not
  // judged without its last letter.
  const int32_t line = std::max(TextStream->LineStart(TextStream->Caret()), 0);
  TextStream->CheckSpelling(line, TextStream->LineEnd(line));
  TextStream->EndEraseBatch();
  TextStream->UpdateBoundsIfNeeded();
  RenewGeoStamp();
  RepaintEdited(before);
  ScrollCaretIntoView();
  RefreshEditLayers();
  if (EditContext) EditContext->SuspendOverlay(kTextOverlaySuspendMs);
}

void TznTextBox::CommitTyping() {
  if (!TextStream || !TextStream->IsTyping()) return;
  UpdateResourceUsage(false);
  TRef<TTextStreamUndo> record = TextStream->EndTyping();
  if (!record) return;
  RenewGeoStamp();
  StoredRecord.Block(kTextCharsBlock) = 0;
  if (!EditContext) return;
  TReleaseList<TPreviewData> items;
  items.Add(MakeRef<TPreviewData_TextStreamEdit>(static_cast<IznLinkObj*>(this), std::move(record)).Detach());
  const TRef<TZnUndo> step = MakeRef<TznUndo_PreviewChanges>(kEditTextCaption, kTextEditTextMode, std::move(items));
  // The text already shows the run: the mode records the step without
  // running it.
  EditContext->HandleObjectChange(static_cast<IznLinkObj*>(this), step.get(), kTextChangeRecordStep);
}

void TznTextBox::RepaintEdited(const TRect2D& before) {
  const TRef<IViewLayer> view = EditView();
  if (!view) return;
  view->InvalidateDocRect(UniteRects(before, GetDrawBounds(nullptr, 0)), {dqRealtime, dqNormal});
}

TRef<IViewLayer> TznTextBox::EditView() const {
  return EditContext ? Supports<IViewLayer>(EditContext->GetMouseWindow()) : nullptr;
}

// ---- Caret moves ----

void TznTextBox::MoveCaret(int32_t code) {
  if (!TextStream) return;
  TextStream->UpdateBoundsIfNeeded();
  int32_t a = TextStream->GetCaretIndex();
  if (TextStream->SelectionCount() > 0) {
    a = TextStream->LastSelectedIndex();
    TextStream->ClearSelection();
  }
  a = CaretTarget(*TextStream, a, code);
  TextStream->SetCaret(a);
  TextStream->SetAnchor(a);
  ScrollCaretIntoView();
  RefreshEditLayers();
  if (EditContext) EditContext->SuspendOverlay(kTextOverlaySuspendMs);
}

void TznTextBox::ExtendSelection(int32_t code) {
  if (!TextStream) return;
  TextStream->UpdateBoundsIfNeeded();
  const int32_t b = TextStream->ClampIndex(TextStream->Anchor());
  int32_t a = TextStream->GetCaretIndex();
  a = CaretTarget(*TextStream, a, code - kExtendOffset);
  TextStream->ClearSelection();
  if (a < b) TextStream->SelectRange(a + 1, b);
  if (b < a) TextStream->SelectRange(b + 1, a);
  TextStream->SetCaret(a);
  TextStream->SetAnchor(b);
  TextStream->UpdateBoundsIfNeeded();
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
}

}  // namespace zn
