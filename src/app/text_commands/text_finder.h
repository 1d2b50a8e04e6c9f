#pragma once
// Find and replace over the text objects of the active document, one text
// object at a time. The text object holding a match becomes the only
// selected object and the match is selected in its text; a replacement is
// one undo step of that text object. The walk goes through the active page
// first (unless FromFirstPage), then through all pages in order, and does
// not wrap around after the last text object.
#include <cstdint>
#include <string>

#include "drawing/view/view_layer.h"

namespace zn {

class TAppState;
class TznTextBox;
class TZnLink;

// The view layer that shows the match highlighted.
inline constexpr int32_t kMatchLayer = 200;

class TTextFinder {
 public:
  explicit TTextFinder(TAppState& state) : state_(state) {}

  bool MatchCase = false;
  bool WholeWords = false;
  bool FromFirstPage = false;

  const std::u16string& SearchText() const { return searchText_; }
  // ResetMatch: a new search starts in the selected text at its start (the
  // find page); the replace page keeps the current match.
  void SetSearchText(const std::u16string& text, bool resetMatch);
  // Character index of the current match in the selected text; -1 for none.
  int32_t FoundIndex() const { return foundIndex_; }

  // The next match after the current one, in the selected text object and
  // then in the text objects after it; false (selection unchanged) when
  // there is none.
  bool FindNext();
  // Puts With in place of the current match as one undo step; false
  // without a match (none found yet, already replaced, or no longer in the
  // text). The next search starts after the inserted text, so a
  // replacement that holds the search text is not found again.
  bool ReplaceCurrent(const std::u16string& with);
  // Replaces the current match and every one after it; the number replaced.
  int32_t ReplaceAll(const std::u16string& with);

 private:
  // The one selected object when it is a text object; else null.
  TznTextBox* SelectedText() const;
  // A match in Text from FoundIndex + 1; FoundIndex moves to it.
  bool MatchIn(TznTextBox& text);
  // The first text object after After (from the start when null).
  TznTextBox* NextText(TznTextBox* after) const;
  // The view of the current edit mode; null without one.
  TRef<IViewLayer> MatchView() const;
  // The view scrolls to the match of Text and shows it highlighted.
  void ShowMatch(TznTextBox& text);

  TAppState& state_;
  std::u16string searchText_;
  int32_t foundIndex_ = -1;
  // FoundIndex is a match not yet replaced.
  bool matched_ = false;
};

}  // namespace zn
