// Making and applying the undo records of a text stream. Records are made
// on the unchanged stream with the edited copy as Changed; redo puts the
// copy's values in place, undo the unchanged ones.
#include "text/text_stream_undo.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "text/text_stream.h"

namespace zn {
namespace {

// The records pair characters by index, so streams of different lengths cannot be compared.
void CheckSameLength(const TZNTextStream& a, const TZNTextStream& b) {
  ZN_ASSERT_MSG(a.GetCharCount() == b.GetCharCount(), "Text streams of different lengths");
}

bool SameTab(const TTabStop& a, const TTabStop& b) {
  return a.Number == b.Number && a.Position == b.Position && a.Alignment == b.Alignment &&
         a.DecimalChar == b.DecimalChar;
}

bool SameTabs(const TTabArray& a, const TTabArray& b) {
  // Passing both ends makes arrays of different lengths unequal instead of reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameTab);
}

}  // namespace

TRef<TTextStreamUndo> TZNTextStream::MakeCharNoUndo(const TZNTextStream* changed, bool selectedOnly) {
  if (!changed) return nullptr;
  CheckSameLength(*this, *changed);
  auto undo = MakeRef<TTextStreamUndo_CharNo>();
  for (int32_t i = 0; i < chars_.Count(); ++i) {
    const TTextChar& mine = *chars_[i];
    // The selection is read from this stream; that of the changed copy plays no part.
    if (selectedOnly && !mine.GetState(ccSelected)) continue;
    const char16_t after = changed->GetChar(i)->Code;
    if (mine.Code != after) undo->Codes.push_back({i, mine.Code, after});
  }
  if (undo->Codes.empty()) return nullptr;
  return undo;
}

TRef<TTextStreamUndo> TZNTextStream::MakeStyleUndo(const TZNTextStream* changed, bool selectedOnly) {
  if (!changed) return nullptr;
  CheckSameLength(*this, *changed);
  // A code change wins: the edit is recorded as that alone.
  if (TRef<TTextStreamUndo> codes = MakeCharNoUndo(changed, selectedOnly)) return codes;
  auto undo = MakeRef<TTextStreamUndo_TextStyleChanges>();
  // Stream-level values are compared for the whole stream, even when selectedOnly limits the
  // characters.
  DiffStreamValues(*changed, undo->Elements);
  for (int32_t i = 0; i < chars_.Count(); ++i) {
    const TTextChar& mine = *chars_[i];
    const TTextChar& theirs = *changed->GetChar(i);
    if (selectedOnly && !mine.GetState(ccSelected)) continue;
    TTextStyleChanges entry;
    entry.Index = i;
    // Cloning turns a missing style into one with all values zero, so Diff gets two real styles.
    const TRef<TTextStyle> myStyle = TTextStyle::Clone(mine.TextStyle());
    const TRef<TTextStyle> theirStyle = TTextStyle::Clone(theirs.TextStyle());
    // If size (1) and bold (9) differ, the mask is 2 + 512 = 514 and both lists hold two values,
    // size first.
    entry.StyleMask = TTextStyle::Diff(*myStyle, *theirStyle, entry.OldStyleValues, entry.NewStyleValues);
    const auto myFill = TFillStyle::CloneValues(mine.FillStyle());
    const auto theirFill = TFillStyle::CloneValues(theirs.FillStyle());
    entry.FillMask = TFillStyle::DiffValues(*myFill, *theirFill, entry.OldFillValues, entry.NewFillValues);
    // With selectedOnly each selected character gets an entry, even one with both masks zero, so
    // the record is then not null although no value may differ.
    if (selectedOnly || entry.StyleMask != 0 || entry.FillMask != 0) undo->Changes.push_back(std::move(entry));
  }
  if (undo->Elements.empty() && undo->Changes.empty()) return nullptr;
  return undo;
}

TRef<TTextStreamUndo> TZNTextStream::MakeTabsUndo(const TZNTextStream* changed) {
  if (!changed || SameTabs(TabStops, changed->TabStops)) return nullptr;
  auto undo = MakeRef<TTextStreamUndo_Tabs>();
  undo->Before = TabStops;
  undo->After = changed->TabStops;
  return undo;
}

void TZNTextStream::DiffStreamValues(const TZNTextStream& changed, TTextStreamElements& elements) const {
  elements.clear();
  const auto add = [&](int32_t kind, float before, float after) {
    // Values are compared exactly, and an equal one gets no element, so undo and redo leave it
    // alone.
    if (before != after) elements.push_back({kind, before, after});
  };
  add(kStreamLineSpacing, LineSpacing, changed.LineSpacing);
  add(kStreamTracking, Tracking, changed.Tracking);
  add(kStreamBoxWidth, BoxWidth, changed.BoxWidth);
  add(kStreamBoxHeight, BoxHeight, changed.BoxHeight);
}

void TZNTextStream::ApplyUndo(const TTextStreamUndo& undo, bool redo) {
  // A typing run relies on its snapshot and anchor, which inserting or removing characters from a
  // record would put out of step.
  ZN_ASSERT_MSG(!typing_, "Text undo during a typing run");
  if (const auto* typing = dynamic_cast<const TTextStreamUndo_Typing*>(&undo))
    ApplyTypingUndo(*typing, redo);
  else if (const auto* styles = dynamic_cast<const TTextStreamUndo_TextStyleChanges*>(&undo))
    ApplyStyleUndo(*styles, redo);
  else if (const auto* tabs = dynamic_cast<const TTextStreamUndo_Tabs*>(&undo))
    ApplyTabsUndo(*tabs, redo);
  else if (const auto* codes = dynamic_cast<const TTextStreamUndo_CharNo*>(&undo))
    ApplyCharNoUndo(*codes, redo);
}

// Undo and redo are the same steps with the lists swapped. Suppose B at index 2 of "ABC" (indices
// 1 to 3) became XY: Deleted holds B at 2, Inserted holds X at 2 and Y at 3. Undo removes 3, then
// 2, and puts B back at 2. Removing from the highest index down keeps the lower saved indices
// valid.
void TZNTextStream::ApplyTypingUndo(const TTextStreamUndo_Typing& u, bool redo) {
  const std::vector<TSavedTextChar>& removed = redo ? u.Deleted : u.Inserted;
  const std::vector<TSavedTextChar>& restored = redo ? u.Inserted : u.Deleted;
  // The first mark is never removed, whatever a record says; a record that
  // put another one in its place (a changed paragraph look, such as a
  // bullet) gives it that one's style.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    if (it->Index > 0) RemoveAt(it->Index);
  // All removals must be done before this. The saved indices are positions in the finished stream,
  // so inserting in ascending order puts each character where it belongs.
  for (const TSavedTextChar& saved : restored) {
    if (saved.Index > 0) {
      InsertAt(saved.Index, saved.Char);
      continue;
    }
    // An entry for index 0 is not inserted. Only its text style values are copied into the mark
    // already there.
    TTextStyle* first = GetCharCount() > 0 ? GetChar(0)->TextStyle() : nullptr;
    if (!first || !saved.Char || !saved.Char->TextStyle()) continue;
    TMultiVarArray before, after;
    // Diff fills "after" while the arguments are evaluated. ApplyVars takes that list by
    // reference, so it sees the filled list whatever the order of evaluation.
    first->ApplyVars(after, TTextStyle::Diff(*first, *saved.Char->TextStyle(), before, after));
    Invalidate();
  }
  // Characters removed by DeleteSelected can come back still marked as selected.
  ClearSelection();
  CheckSpelling(0, GetCharCount() - 1);
}

// Writes only the values whose mask bits are set, so the character's other values stay as they
// are. A character without a text or fill style skips that half, and an index with no character is
// passed over.
void TZNTextStream::ApplyStyleUndo(const TTextStreamUndo_TextStyleChanges& u, bool redo) {
  ApplyStreamElements(u.Elements, redo);
  for (const TTextStyleChanges& entry : u.Changes) {
    TTextChar* c = GetChar(entry.Index);
    if (!c) continue;
    if (c->TextStyle()) c->TextStyle()->ApplyVars(redo ? entry.NewStyleValues : entry.OldStyleValues, entry.StyleMask);
    if (c->FillStyle()) c->FillStyle()->SetMaskedValues(redo ? entry.NewFillValues : entry.OldFillValues, entry.FillMask);
    // A changed size, stretch or font alters the character's measurements, so they are renewed
    // with the style.
    MeasureChar(*c);
  }
  Invalidate();
}

void TZNTextStream::ApplyStreamElements(const TTextStreamElements& elements, bool redo) {
  for (const TTextStreamElement& e : elements) {
    const float value = redo ? e.ValueAfter : e.ValueBefore;
    switch (e.Kind) {
      case kStreamLineSpacing: LineSpacing = value; break;
      case kStreamTracking: Tracking = value; break;
      case kStreamBoxWidth: BoxWidth = value; break;
      case kStreamBoxHeight: BoxHeight = value; break;
      default: break;
    }
  }
  Invalidate();
}

void TZNTextStream::ApplyTabsUndo(const TTextStreamUndo_Tabs& u, bool redo) {
  // The whole list is replaced, since a record holds both complete lists rather than single
  // changes.
  TabStops = redo ? u.After : u.Before;
  Invalidate();
}

void TZNTextStream::ApplyCharNoUndo(const TTextStreamUndo_CharNo& u, bool redo) {
  for (const TSavedCharNo& saved : u.Codes) {
    TTextChar* c = GetChar(saved.Index);
    if (!c) continue;
    // The word class and the measurements follow from the code, so both are renewed right after it
    // changes.
    c->Code = redo ? saved.CodeAfter : saved.CodeBefore;
    CheckCharSpelling(*c);
    MeasureChar(*c);
  }
  Invalidate();
}

}  // namespace zn
