/*
 * Searches text objects one after another, with the selected text and foundIndex_ together marking
 * the position. FindNext tries the selected text beyond that index, then walks on through NextText
 * until MatchIn succeeds, and finally selects and shows the match. ReplaceCurrent works only on a
 * match that FindNext left behind, and moves the index past the new text. ReplaceAll alternates
 * the two.
 */
#include "app/text_commands/text_finder.h"

#include "app/app_state.h"
#include "app/selection/selection_helpers.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "text/object/text_box.h"
#include "drawing/shapes/editing_interfaces.h"
#include "drawing/view/view_layer.h"
#include "text/object/text_replace.h"

namespace zn {
namespace {

// Depth first in link order: the first text object met after After has
// been passed (Passed starts true when there is no After).
TznTextBox* FirstTextAfter(TZnLink* link, const TznTextBox* after, bool& passed) {
  for (int32_t i = 0; link && i < link->GetChildCount(); ++i) {
    TZnLink* child = link->GetChildObj(i);
    if (auto* text = dynamic_cast<TznTextBox*>(child)) {
      if (passed) return text;
      // The flag is shared by reference through the recursion, so passing the text in one branch
      // lets later branches return theirs. Children of a text object are not visited.
      if (text == after) passed = true;
      continue;
    }
    if (TznTextBox* found = FirstTextAfter(child, after, passed)) return found;
  }
  return nullptr;
}

}  // namespace

void TTextFinder::SetSearchText(const std::u16string& text, bool resetMatch) {
  searchText_ = text;
  if (!resetMatch) return;
  foundIndex_ = -1;
  matched_ = false;
}

TznTextBox* TTextFinder::SelectedText() const {
  const TInterfaceList& selection = SelectionOf(state_.GetActiveDocument());
  return selection.size() == 1 ? dynamic_cast<TznTextBox*>(AsLink(selection.front())) : nullptr;
}

bool TTextFinder::MatchIn(TznTextBox& text) {
  const TZNTextStream* stream = text.GetTextStream();
  int32_t first = -1, last = -1;
  // The index -1 starts the search at character 0, and a match at 4 continues at 5. A failure
  // leaves the index and flag untouched for FindNext to reset.
  if (!stream || !stream->FindText(searchText_, foundIndex_ + 1, WholeWords, MatchCase, first, last)) return false;
  foundIndex_ = first;
  matched_ = true;
  return true;
}

TznTextBox* TTextFinder::NextText(TznTextBox* after) const {
  TZnDocument* doc = state_.GetActiveDocument();
  if (!doc) return nullptr;
  if (!FromFirstPage) {
    bool passed = after == nullptr;
    if (TznTextBox* text = FirstTextAfter(state_.GetActivePage(), after, passed)) return text;
  }
  // The flag starts afresh because this walk looks for the same text again in the whole list. From
  // the last text of the active page it thus continues with whatever follows in page order.
  bool passed = after == nullptr;
  return FirstTextAfter(doc->PageList.get(), after, passed);
}

bool TTextFinder::FindNext() {
  TznTextBox* text = SelectedText();
  if (!text || !MatchIn(*text)) {
    TznTextBox* from = text;
    for (;;) {
      // The index belongs to the text just left, so it is reset before each new one. When no text
      // remains, this reset also makes the next call search the selected text from its start.
      foundIndex_ = -1;
      matched_ = false;
      from = NextText(from);
      if (!from) return false;
      if (MatchIn(*from)) break;
    }
    text = from;
  }
  const TInterfaceList& selection = SelectionOf(state_.GetActiveDocument());
  // An unchanged selection is not set again. The match's text must be the selected one, because
  // the next find or replace starts from the selection.
  if (selection.size() != 1 || AsLink(selection.front()) != text) state_.Changer().SetSelection({AsItem(text)});
  if (TZNTextStream* stream = text->GetTextStream()) {
    stream->ClearSelection();
    // The end is inclusive: 3 characters found at 4 select 4 to 6.
    stream->SelectRange(foundIndex_, foundIndex_ + static_cast<int32_t>(searchText_.size()) - 1);
    stream->UpdateBoundsIfNeeded();
  }
  ShowMatch(*text);
  return true;
}

TRef<IViewLayer> TTextFinder::MatchView() const {
  const TRef<IEditMode> mode = Supports<IEditMode>(state_.GetActiveEditMode());
  return mode ? Supports<IViewLayer>(mode->GetMouseWindow()) : nullptr;
}

void TTextFinder::ShowMatch(TznTextBox& text) {
  const TRef<IViewLayer> view = MatchView();
  if (!view) return;
  TRect2D visible;
  // Scrolling comes before the highlight layer is built, and happens only when the text reports an
  // area to show.
  if (text.ScrollToChar(foundIndex_, view.get(), visible)) view->ScrollIntoView(visible);
  if (const TRef<IMatrix> matrix = view->GetMatrix()) view->SetLayer(kMatchLayer, text.CreateTextLayer(*matrix));
}

// A match at 4 replaced by 3 characters leaves the index at 6, so the next search starts at 7. An
// empty replacement leaves 3, and the search resumes at 4.
bool TTextFinder::ReplaceCurrent(const std::u16string& with) {
  TznTextBox* text = SelectedText();
  TZnDocument* doc = state_.GetActiveDocument();
  if (!matched_ || foundIndex_ < 0 || !text || !doc || !doc->UndoMan) return false;
  // The match must still stand where it was found: the text may have been
  // edited since.
  const TZNTextStream* stream = text->GetTextStream();
  int32_t first = -1, last = -1;
  // The search starts at the match itself, not one after it. A match that still stands answers
  // with the same index; a later one means the text has changed.
  if (!stream || !stream->FindText(searchText_, foundIndex_, WholeWords, MatchCase, first, last) ||
      first != foundIndex_)
    return false;
  if (const TRef<IViewLayer> view = MatchView()) view->SetLayer(kMatchLayer, nullptr);
  if (TRef<TZnUndo> step = MakeReplaceTextStep(*text, first, last, with, kNoEditMode))
    doc->UndoMan->AddUndo(step.Detach(), true);
  // The next search starts after the inserted text.
  foundIndex_ += static_cast<int32_t>(with.size()) - 1;
  // The index is now only a starting point, so a second replacement needs a new find first.
  matched_ = false;
  return true;
}

int32_t TTextFinder::ReplaceAll(const std::u16string& with) {
  int32_t count = 0;
  do {
    // Without a current match the first pass replaces nothing and is not counted; FindNext then
    // supplies the first match.
    if (ReplaceCurrent(with)) ++count;
  } while (FindNext());
  return count;
}

}  // namespace zn
