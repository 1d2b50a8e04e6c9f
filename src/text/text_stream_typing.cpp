// Typing runs of a text stream: the snapshot taken when a run begins, the
// edits that mark characters inserted or deleted, and the undo record that
// ends the run. Characters removed during a run stay alive through the
// snapshot, so that the record can hold the very same objects.
#include <algorithm>

#include "foundation/assertion.h"
#include "text/text_stream.h"

namespace zn {

// Called again during a run, this only commits the composition and moves the caret. The snapshot
// stays as it was, so a single undo record covers the whole run.
void TZNTextStream::BeginTyping(int32_t caret) {
  if (typing_) {
    CommitComposition();
  } else {
    ZN_ASSERT_MSG(!snapshot_, "Typing snapshot exists");
    snapshot_ = std::make_unique<TReleaseList<TTextChar>>();
    for (int32_t i = 0; i < chars_.Count(); ++i) {
      TTextChar* c = chars_[i];
      // MakeTypingUndo tells what changed from these marks alone, so marks left from earlier must
      // not enter the run.
      c->SetState(ccComposing, false)->SetState(ccInserted, false)->SetState(ccDeleted, false);
      c->ID = i;
      // The list holds a reference of its own, and its order keeps the index each character had
      // when the run began.
      snapshot_->Add(zn::AddRef(c));
    }
    typing_ = true;
  }
  // Typing acts at a caret index, which cannot lie beyond the last character.
  anchor_ = std::min(caret, chars_.Count() - 1);
  // An empty stream gives -1 here, which TypeText and CommitComposition reject by assertion.
  caret_ = anchor_;
}

// S is the whole current composition, not an addition to it. With the anchor at 10, going from
// "helo" to "hello" shares k = 3 characters: index 14 is deleted, "l" and "o" go in at 14 and 15,
// and the caret ends at 15 while the anchor stays at 10.
void TZNTextStream::TypeText(const std::u16string& s, int32_t fontEntry) {
  ZN_ASSERT_MSG(typing_ && anchor_ >= 0, "Typing outside a typing run");
  const auto k = static_cast<int32_t>(
      std::mismatch(composition_.begin(), composition_.end(), s.begin(), s.end()).first - composition_.begin());
  // Only the part of the previous burst that S no longer shares goes.
  for (int32_t i = anchor_ + static_cast<int32_t>(composition_.size()); i > anchor_ + k; --i) {
    const TTextChar* c = GetChar(i);
    ZN_ASSERT_MSG(c && c->GetState(ccComposing), "Composed character missing");
    DeleteTyped(i);
  }
  for (int32_t i = k; i < static_cast<int32_t>(s.size()); ++i) {
    TRef<TTextChar> c = MakeStyledChar(s[i], anchor_ + k);
    if (TTextStyle* style = c->TextStyle()) {
      if (fontEntry > 0) style->SetIntVar(kStyleFontEntry, fontEntry);
      style->SetIntVar(kStyleSpacing, 0);
      style->SetIntVar(kStyleBaselineShift, 0);
    }
    // Composed characters are provisional. They become ccInserted, the mark the undo record looks
    // for, only in CommitComposition.
    c->SetState(ccComposing, true);
    CheckCharSpelling(*c);
    MeasureChar(*c);
    InsertAt(anchor_ + i + 1, std::move(c));
  }
  composition_ = s;
  caret_ = anchor_ + static_cast<int32_t>(s.size());
  const int32_t line = std::max(LineStart(anchor_), 0);
  CheckSpelling(line, LineEnd(line));
}

// Makes the composed characters part of the run and moves the anchor past them, so the next
// TypeText starts a fresh composition. With nothing composed it changes nothing, which lets the
// editing methods call it first without a test.
void TZNTextStream::CommitComposition() {
  ZN_ASSERT_MSG(typing_ && anchor_ >= 0, "Commit outside a typing run");
  const int32_t length = static_cast<int32_t>(composition_.size());
  for (int32_t i = anchor_ + 1; i <= anchor_ + length; ++i) {
    TTextChar* c = GetChar(i);
    if (c && c->GetState(ccComposing)) c->SetState(ccComposing, false)->SetState(ccInserted, true);
  }
  anchor_ += length;
  composition_.clear();
}

void TZNTextStream::DeleteTyped(int32_t index) {
  TTextChar* c = GetChar(index);
  // Index 0 holds the first mark, which must stay in the stream.
  if (!c || index < 1) return;
  AddEraseFor(*c);
  // The mark must be set before the removal: a character typed in this run is not in the snapshot,
  // so RemoveAt can drop its last reference.
  c->SetState(ccDeleted, true);
  RemoveAt(index);
}

// Unlike DeleteTyped this accepts index 0, so a record can hold a replaced first mark.
// ApplyTypingUndo treats that case apart.
void TZNTextStream::ReplaceTyped(int32_t index, TRef<TTextChar> copy) {
  TTextChar* c = GetChar(index);
  if (!c || !copy) return;
  AddEraseFor(*c);
  c->SetState(ccDeleted, true);
  copy->SetState(ccInserted, true);
  RemoveAt(index);
  InsertAt(index, std::move(copy));
}

void TZNTextStream::Backspace() {
  CommitComposition();
  if (anchor_ <= 0) return;
  DeleteTyped(anchor_);
  caret_ = --anchor_;
}

void TZNTextStream::DeleteForward() {
  CommitComposition();
  DeleteTyped(anchor_ + 1);
}

void TZNTextStream::DeleteSelected() {
  CommitComposition();
  int32_t selectedBefore = 0;
  // Counts the selected characters up to the anchor, since each one removed moves it back by one.
  // With the anchor at 6 and 3 to 5 selected, the new position is 3, still on the same character.
  for (int32_t i = 1; i <= anchor_ && i < chars_.Count(); ++i)
    if (chars_[i]->GetState(ccSelected)) ++selectedBefore;
  const int32_t typingPos = std::max(anchor_ - selectedBefore, 0);
  // Going backwards keeps the indices of the characters still to be visited valid.
  for (int32_t i = chars_.Count() - 1; i > 0; --i)
    if (chars_[i]->GetState(ccSelected)) DeleteTyped(i);
  // The first mark is never deleted here, so it alone can remain selected.
  selectionCount_ = chars_.Count() > 0 && chars_[0]->GetState(ccSelected) ? 1 : 0;
  anchor_ = caret_ = std::min(typingPos, chars_.Count() - 1);
}

void TZNTextStream::TypeParagraphBreak() {
  CommitComposition();
  // The new character goes in after the caret, so the index advances first. It is then looked up
  // at that index to get ccInserted, without which undo would miss it.
  caret_ = ++anchor_;
  InsertChar(kParagraphCode, anchor_);
  if (TTextChar* c = GetChar(anchor_)) c->SetState(ccInserted, true);
}

void TZNTextStream::TypeTab() {
  CommitComposition();
  caret_ = ++anchor_;
  InsertChar(kTabCode, anchor_);
  if (TTextChar* c = GetChar(anchor_)) c->SetState(ccInserted, true);
}

// The order matters. Committing gives composed characters the mark the record collects, and the
// record must take its references before the snapshot lets go of the deleted characters. The
// result is null outside a run or when the run changed nothing.
TRef<TTextStreamUndo> TZNTextStream::EndTyping() {
  if (!typing_) return nullptr;
  CommitComposition();
  TRef<TTextStreamUndo> undo = MakeTypingUndo();
  snapshot_.reset();
  typing_ = false;
  return undo;
}

TRef<TTextStreamUndo> TZNTextStream::MakeTypingUndo() {
  if (!snapshot_) return nullptr;
  auto undo = MakeRef<TTextStreamUndo_Typing>();
  undo->ID = ID;
  for (int32_t i = 0; i < snapshot_->Count(); ++i) {
    TTextChar* c = (*snapshot_)[i];
    // Only characters present when the run began can be found here. One that was typed and deleted
    // again within the run is in neither list.
    if (!c->GetState(ccDeleted)) continue;
    // The object may return to the stream through undo, so it must not carry the mark into a later
    // run.
    c->SetState(ccDeleted, false);
    undo->Deleted.push_back({TRef<TTextChar>(c), i});
  }
  for (int32_t i = 0; i < chars_.Count(); ++i) {
    TTextChar* c = chars_[i];
    if (!c->GetState(ccInserted)) continue;
    c->SetState(ccInserted, false);
    undo->Inserted.push_back({TRef<TTextChar>(c), i});
  }
  CheckSpelling(0, GetLastPlacedIndex());
  if (undo->Deleted.empty() && undo->Inserted.empty()) return nullptr;
  return undo;
}

}  // namespace zn
