// The actions a text offers while the text mode edits it (the Edit menu's
// Cut, Copy, Paste, Delete and Select All act on its characters, not on
// objects), and the text-style clipboard: copy the style at the caret,
// paste it onto other selected characters as one undo step.
#include "document/undo/preview_undo.h"
#include "foundation/data/data_action.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

// Style values the selection must share with the caret: the font only, or
// font, size, width, case, underline, bold and italic.
constexpr uint32_t kSameFontMask = 1u << kStyleFontEntry;
constexpr uint32_t kSameStyleMask = 1927;
// Style values a pasted style writes: font, size, width, slant, underline,
// bold and italic (spacing, shift, rotation, case and paragraph stay).
constexpr uint32_t kPasteStyleMask = 1807;

// The style copied in this run, shared by every text; its size absolute.
struct TCopiedTextStyle {
  TTextStyleValues Values{};
  bool Valid = false;
};

TCopiedTextStyle& CopiedTextStyle() {
  static TCopiedTextStyle style;
  return style;
}

}  // namespace

void TznTextBox::GetEditPropList(TDataList& list, uint8_t flags) {
  TznEditableShape::GetEditPropList(list, flags);
  if (!TextStream || EditModeID() != kTextEditTextMode) return;
  // The handlers are published by the edit mode, which runs them through
  // ExecutePropAction; here only their presence counts.
  const TDataActionEvent none;
  for (const int32_t id : {kTextActionDelete, kTextActionSelectSameFont, kTextActionSelectSameStyle,
                           kTextActionCopyStyle, kTextActionSelectAll})
    list.SetAction(id, true, none);
  if (TextStream->SelectionCount() > 0) {
    list.SetAction(kTextActionCopy, true, none);
    list.SetAction(kTextActionCut, true, none);
    if (CopiedTextStyle().Valid) list.SetAction(kTextActionPasteStyle, true, none);
  }
  if (CanPasteText()) list.SetAction(kTextActionPaste, true, none);
}

bool TznTextBox::ExecutePropAction(int32_t id) {
  if (TakesPropId(id)) return true;
  if (!TextStream || EditModeID() != kTextEditTextMode) return TznEditableShape::ExecutePropAction(id);
  switch (id) {
    case kTextActionDelete:
      DeleteSelection();
      return true;
    case kTextActionCopy:
      CommitTyping();
      CopyText();
      return true;
    case kTextActionCut:
      CutText();
      return true;
    case kTextActionPaste:
      PasteText();
      return true;
    case kTextActionSelectAll:
      SelectAll();
      return true;
    case kTextActionSelectSameFont:
      SelectSameFont();
      return true;
    case kTextActionSelectSameStyle:
      SelectSameStyle();
      return true;
    case kTextActionCopyStyle:
      CopyTextStyle();
      return true;
    case kTextActionPasteStyle:
      PasteTextStyle();
      return true;
    default:
      return TznEditableShape::ExecutePropAction(id);
  }
}

void TznTextBox::SelectSameFont() {
  if (!TextStream) return;
  CommitTyping();
  TextStream->SelectSameStyle(kSameFontMask);
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
  InvalidateProps();
}

void TznTextBox::SelectSameStyle() {
  if (!TextStream) return;
  CommitTyping();
  TextStream->SelectSameStyle(kSameStyleMask);
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
  InvalidateProps();
}

void TznTextBox::CopyTextStyle() {
  if (!TextStream) return;
  TCopiedTextStyle& copied = CopiedTextStyle();
  copied.Values = ScaleStyleToWorld(TextStream->GetSelectionStyle(), true);
  copied.Valid = true;
  InvalidateProps();
}

void TznTextBox::PasteTextStyle() {
  const TCopiedTextStyle& copied = CopiedTextStyle();
  if (!copied.Valid || !TextStream) return;
  CommitTyping();
  if (TextStream->SelectionCount() == 0 || !EditContext) return;
  const TTextStyleValues values = ScaleStyleToWorld(copied.Values, false);
  BeginPreview();
  for (int32_t i = 0; i < PreviewStream->GetCharCount(); ++i) {
    TTextChar* c = PreviewStream->GetChar(i);
    if (!c->GetState(ccSelected) || !c->TextStyle()) continue;
    for (int32_t v = 0; v < kTextStyleValueCount; ++v)
      if (kPasteStyleMask & (1u << v)) c->TextStyle()->SetIntVar(v, values[v]);
    PreviewStream->MeasureChar(*c);
  }
  StylesChanged = true;
  TRef<TPreviewData> data = CreatePreviewData();
  EndPreview();
  if (!data) return;
  TReleaseList<TPreviewData> items;
  items.Add(data.Detach());
  const TRef<TZnUndo> step =
      MakeRef<TznUndo_PreviewChanges>(kPasteTextStyleCaption, kTextEditTextMode, std::move(items));
  // The mode adds the step and runs it, which lays the text out anew.
  EditContext->HandleObjectChange(static_cast<IznLinkObj*>(this), step.get(), 0);
  RefreshEditLayers();
}

}  // namespace zn
