/*
 * Loads outline shapes from text lines into groups and offers one group at a time as the
 * catalogue. LoadIndexList fills the groups, SelectGroup puts a group's own items into the
 * catalogue, and MakeShapeCurve turns a catalogue entry into a curve. currentGroup_ must match
 * what the catalogue holds, because SelectGroup returns early when the index is unchanged.
 */
#include "resources/shape_art/shape_art_server.h"

#include <algorithm>

#include "foundation/resources/item_reference.h"
#include "resources/shape_art/shape_art_line.h"
#include "resources/shape_cells.h"

namespace zn {

bool TStoredShapeArt::Equals(const TStorageItem& other) const {
  return dynamic_cast<const TStoredShapeArt*>(&other) && other.GetID() == GetID();
}

TRef<TStorageItem> TStoredShapeArt::MakeCopy() const {
  auto copy = MakeRef<TStoredShapeArt>(std::make_unique<TCapPath>(*path_));
  CopyStateTo(*copy);
  return copy;
}

TGlobalShapeArtServer::TGlobalShapeArtServer() : TBaseGlobalServer(kShapeArtServerID) {}

TGlobalShapeArtServer::~TGlobalShapeArtServer() { ClearServer(); }

TRef<TStoredShapeArt> TGlobalShapeArtServer::ParseShapeLine(std::string_view line) {
  std::unique_ptr<TCapPath> path = ParseShapeArtPath(line);
  return path ? MakeRef<TStoredShapeArt>(std::move(path)) : nullptr;
}

void TGlobalShapeArtServer::LoadIndexList(const std::vector<std::string>* lines) {
  // Deselecting comes first: it empties the catalogue and resets currentGroup_, so selecting the
  // same index after the reload is not mistaken for no change.
  SelectGroup(-1);
  groups_.clear();
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    if (line.front() == '[') {
      groups_.push_back(MakeRef<TShapeArtRes>(line));
      groups_.back()->SetID(GetGroupCount() - 1);
      continue;
    }
    TRef<TStoredShapeArt> item = ParseShapeLine(line);
    if (!item) continue;
    if (groups_.empty()) groups_.push_back(MakeRef<TShapeArtRes>(kDefaultShapeGroup));
    groups_.back()->Items.push_back(std::move(item));
  }
}

TShapeArtRes* TGlobalShapeArtServer::GetGroup(int32_t index) const {
  return index >= 0 && index < GetGroupCount() ? groups_[static_cast<size_t>(index)].get() : nullptr;
}

void TGlobalShapeArtServer::SelectGroup(int32_t index) {
  if (index == currentGroup_) return;
  ClearChoices();
  // Set before the lookup, so an index that names no group leaves "no group" recorded along with
  // the empty catalogue.
  currentGroup_ = -1;
  const TShapeArtRes* group = GetGroup(index);
  if (!group) return;
  currentGroup_ = index;
  // The catalogue holds at most kMaxChoiceItems entries.
  const size_t count = std::min(group->Items.size(), static_cast<size_t>(kMaxChoiceItems));
  for (size_t i = 0; i < count; ++i) {
    const TRef<TStoredShapeArt>& item = group->Items[i];
    // IDs are given on selection and repeat from group to group: the third shape of whichever
    // group is shown gets 0x4000002.
    item->SetID(kShapeArtIDBase + static_cast<int32_t>(i));
    AddChoice(TRef<TStorageItem>(item));
  }
}

TGeoCurvePtr TGlobalShapeArtServer::MakeShapeCurve(int32_t value) const {
  // The mask strips the ID base, so 0x4000002 finds the choice at index 2.
  const auto* item = dynamic_cast<const TStoredShapeArt*>(GetChoiceItem(value & kItemRefIndexMask));
  return item ? MakeInsertedShapeCurve(item->Path()) : nullptr;
}

void TGlobalShapeArtServer::ClearServer() {
  TBaseGlobalServer::ClearServer();
  groups_.clear();
  currentGroup_ = -1;
}

}  // namespace zn
