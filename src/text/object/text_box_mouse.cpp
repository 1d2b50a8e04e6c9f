// Mouse editing of a text object in the text mode: the press that starts a
// new text (a click for artistic text, a dragged frame for box text),
// placing the caret, selecting by dragging and the word under a double
// click. Each press keeps a drag state until its release.
#include <algorithm>
#include <cmath>

#include "document/undo/undo_builders.h"
#include "geometry/fill/fill_style.h"
#include "text/object/text_box.h"
#include "foundation/text/utf_text.h"
#include "platform/code_page.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_prop_ids.h"
#include "text/spelling/spell_checker.h"
#include "text/text_state.h"
#include "text/text_style.h"

namespace zn {
namespace {

// The smallest side of a dragged-out frame.
constexpr float kMinFrameSide = 1.0f;

}  // namespace

// Handles are tried first, then the creation press, the context menu, the double click and last
// the caret. The old drag state is dropped before the mode is looked at, so a press that does
// nothing leaves no drag behind. False means that the press was not used.
bool TznTextBox::MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) {
  DragHit = -1;
  if (!mode || !TextStream) return false;
  DragState.reset();
  switch (mode->GetModeID()) {
    case kTextEditNodeMode:
      return BeginHandleDrag(mode, mouse, 3);
    case kTextEditObjectMode:
      return BeginHandleDrag(mode, mouse, 1);
    case kTextEditTextMode:
      break;
    default:
      return false;
  }
  if (!(context & kTextCreationPress) && BeginHandleDrag(mode, mouse, 2)) return true;
  if (context & kTextCreationPress) {
    // Kept for the release, where MakeInsertTextboxUndo asks this mode for the layer that receives
    // the new text.
    EditContext = mode;
    TextStream->ClearSelection();
    TextStream->SetCaret(0);
    TextStream->SetAnchor(0);
    TextStream->UpdateBoundsIfNeeded();
    DragState = std::make_unique<TEditStateData>();
    DragState->BeginDrag(mode, mouse, false);
    DragState->Kind = kTextDragCreation;
    // A box is placed by its corner; arc and path text show their handles
    // (with the caret and guides) at once.
    if (GetKind(false) == tkFrame) SetOriginAt(mouse);
    RefreshEditLayers();
    return true;
  }
  if (shift & kTextRightButton) {
    ShowContextFlyout(mouse);
    return true;
  }
  if (shift & kTextDoubleClick) {
    SelectWordAt(mouse);
    return true;
  }
  const TPoint2D p{mouse.X, mouse.Y};
  // The hit test comes first because GetCharIndexAt may give the nearest character even for a
  // point far from the text.
  const int32_t index = HitTest(0, p, mouse.Scale) ? GetCharIndexAt(p) : -1;
  if (index < 0) return false;
  // Pending typing is closed before the caret moves away from it.
  CommitTyping();
  TextStream->ClearSelection();
  TextStream->SetCaret(index);
  // Caret and anchor start out equal; MouseMove then moves only the caret and selects what lies
  // between them.
  TextStream->SetAnchor(index);
  TextStream->UpdateBoundsIfNeeded();
  TakeStyleAtCaret();
  DragState = std::make_unique<TEditStateData>();
  DragState->BeginDrag(mode, mouse, false);
  DragState->Kind = kTextDragSelect;
  RefreshEditLayers();
  return true;
}

// Makes the style and fill at the caret the new defaults. The style is converted to world units
// first, so the defaults do not depend on this object's scale.
void TznTextBox::TakeStyleAtCaret() {
  TTextState* state = TextState();
  if (!state) return;
  TextStream->RefreshSelectionValues();
  const TSelectionValues& summary = TextStream->SelectionValues();
  const TTextStyleValues world = ScaleStyleToWorld(summary.Style, true);
  for (int32_t i = 0; i < kTextStyleValueCount; ++i) state->DefaultTextStyle().SetIntVar(i, world[i]);
  state->DefaultFillStyle().SetValues(summary.Fill);
}

uint8_t TznTextBox::MouseMove(const TMouseData& mouse, uint8_t) {
  if (!DragState || !TextStream) return 0;
  if (DragState->Kind == kTextDragHandle) {
    DragHandle(mouse);
    return 0;
  }
  DragState->UpdateDrag(mouse, false);
  // Until the drag has really started, a small movement of the mouse changes neither the selection
  // nor a new text.
  if (!DragState->DragStarted) return 0;
  const TPoint2D p{mouse.X, mouse.Y};
  if (DragState->Kind == kTextDragCreation) {
    if (GetKind(false) == tkFrame) {
      DragFrameCreation(mouse);
    } else {
      // Arc and path text has no frame to drag open, so its origin just follows the mouse.
      TextData->Params.SetOrigin(p);
      RefreshEditLayers();
    }
    return 0;
  }
  const int32_t c = GetCharIndexAt(p);
  if (c < 0) return 0;
  const int32_t anchor = TextStream->Anchor();
  TextStream->SetCaret(c);
  TextStream->ClearSelection();
  // An index names the character before the caret, so the one at the lower index stays out. Anchor
  // 3 and caret 7 select 4 to 7; dragged back to 1, they select 2 to 3. Clearing first lets the
  // selection shrink.
  if (c != anchor) TextStream->SelectRange(std::min(anchor, c) + 1, std::max(anchor, c));
  TextStream->UpdateBoundsIfNeeded();
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
  return 0;
}

uint8_t TznTextBox::MouseUp(const TMouseData&, TRef<TZnUndo>& undo) {
  undo = nullptr;
  uint8_t result = kTextMouseUpDone;
  if (DragState && DragState->Kind == kTextDragHandle) {
    result |= CommitHandleDrag(undo);
  } else if (DragState && DragState->Kind == kTextDragCreation && GetKind(false) == tkFrame) {
    // The feedback frame goes away whether or not a text box is inserted.
    if (const TRef<IViewLayer> view = EditView()) view->SetLayer(kTextFrameFeedbackLayer, nullptr);
    // Reads the drag state, so it must run before the reset below.
    undo = MakeInsertTextboxUndo();
    if (undo) result = kTextMouseUpInserted;
  }
  DragState.reset();
  RefreshEditLayers();
  return result;
}

int32_t TznTextBox::SelectWordAt(const TMouseData& mouse) {
  DragState.reset();
  const TPoint2D p{mouse.X, mouse.Y};
  if (!TextStream || !HitTest(0, p, mouse.Scale)) return 0;
  const int32_t c = GetCharIndexAt(p);
  if (c < 0) return 0;
  CommitTyping();
  TextStream->ClearSelection();
  TextStream->SetCaret(c);
  TextStream->SetAnchor(c);
  TextStream->SelectRange(TextStream->WordStart(c) + 1, TextStream->WordEnd(c));
  TextStream->UpdateBoundsIfNeeded();
  TextStream->RefreshSelectionValues();
  RefreshEditLayers();
  // Copy, cut and the panels follow the selected word.
  InvalidateProps();
  return 1;
}

bool TznTextBox::ShowContextFlyout(const TMouseData& mouse) {
  bool selected = false;
  const TPoint2D p{mouse.X, mouse.Y};
  const int32_t c = HitTest(0, p, mouse.Scale) ? GetCharIndexAt(p) : -1;
  // A press on an unselected character selects its word, while a press inside a selection keeps
  // that selection.
  if (c >= 0 && !TextStream->GetChar(c)->GetState(ccSelected)) {
    SelectWordAt(mouse);
    selected = true;
  }
  DragState.reset();
  ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
  if (!host) return true;
  // Suggestions are looked up only for a word selected by this press; otherwise the old ones are
  // just cleared.
  SetSpellingSuggestions(!selected);
  host->PopupFlyout(kTextContextFlyout);
  return true;
}

void TznTextBox::SetSpellingSuggestions(bool clearOnly) {
  ITextUiHost* host = TextState() ? TextState()->UiHost() : nullptr;
  if (!host) return;
  // All captions are emptied first, so a shorter list leaves no old entries behind.
  for (int32_t i = 0; i < kSuggestionCaptionCount; ++i) host->SetDynamicCaption(kSuggestionCaptionFirst + i, {});
  ISpellChecker* checker = GetSpellChecker();
  if (clearOnly || !checker || !TextStream) return;
  const int32_t caret = TextStream->GetCaretIndex();
  if (caret < 0) return;
  const std::string word = TextStream->GetAnsiText(TextStream->WordStart(caret) + 1, TextStream->WordEnd(caret));
  // The list starts with the word itself, ahead of its suggestions.
  std::vector<std::string> items{Utf16ToUtf8(Cp1252ToUtf16(word))};
  int32_t n = 0;
  for (const std::string& line : checker->Suggest(Cp1252LowerCase(word))) {
    // A suggestion line is the word, then a tab and its scores.
    const std::string suggestion = Utf16ToUtf8(Cp1252ToUtf16(line.substr(0, line.find('\t'))));
    if (suggestion.size() <= 2) continue;
    // Only the captions are limited in number; further suggestions still go into the item list.
    if (n < kSuggestionCaptionCount) host->SetDynamicCaption(kSuggestionCaptionFirst + n++, suggestion);
    items.push_back(suggestion);
  }
  host->SetPropItems(kPropTextSuggestion, items);
}

// ---- A new frame ----

void TznTextBox::DragFrameCreation(const TMouseData& mouse) {
  const TPoint2D start{DragState->StartMouse.X, DragState->StartMouse.Y};
  float w = std::max(std::fabs(DragState->OffsetX), kMinFrameSide);
  float h = std::max(std::fabs(DragState->OffsetY), kMinFrameSide);
  // Shift gives a square with the shorter of the two sides.
  if (mouse.Shift & kTextShiftKey) w = h = std::min(w, h);
  // The frame keeps upright axes whichever way it is dragged open: its
  // corner goes to the dragged rectangle's top left, so that the text never
  // shows mirrored.
  TAffineMatrix frame;
  // Uses the final sides, so the pressed corner stays fixed. From (100, 100) with offset (-30, 20)
  // the corner goes to (70, 100); with Shift the sides are 20 and it goes to (80, 100).
  frame.DX = DragState->OffsetX < 0 ? start.X - w : start.X;
  frame.DY = DragState->OffsetY < 0 ? start.Y - h : start.Y;
  TTextParam& params = TextData->Params;
  params.SetFrame(frame);
  params.SetFloat(kTextFrameWidthSlot, w);
  params.SetFloat(kTextFrameHeightSlot, h);
  PackText(false);
  TextStream->UpdateBoundsIfNeeded();
  if (const TRef<IViewLayer> view = EditView())
    view->SetLayer(kTextFrameFeedbackLayer,
                   DragState->CreateRepoLayer({frame.DX, frame.DY, frame.DX + w, frame.DY + h}, kTextFrameFeedbackLayer,
                                              ShownWorkSpace()));
  RefreshEditLayers();
}

TRef<TZnUndo> TznTextBox::MakeInsertTextboxUndo() {
  // A click without a drag makes no text box, and MouseUp then reports no insertion.
  if (!EditContext || !DragState || !DragState->DragStarted) return nullptr;
  TRef<IznLinkObj> layerLink = EditContext->GetLayerLink();
  auto* layer = dynamic_cast<TZnLink*>(layerLink.get());
  if (!layer) return nullptr;
  TRef<TZnLink> clone = Clone();
  // The undo step receives a clone, not this object, and takes over its reference. The child count
  // as index puts it after the layer's present children.
  return MakeInsertLinkUndo(clone.Detach(), layer, true, kInsertTextboxCaption, layer->GetChildCount());
}

}  // namespace zn
