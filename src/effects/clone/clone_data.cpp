/*
 * Handles the three parameter blocks Style, Size and Generic as one object: loading, saving,
 * copying, change records and properties are passed on to the blocks. A saved block is a tag,
 * Style, Size, Generic and a closing tag, and the reader and the writer must keep the same order.
 * MakeChanges records the difference from an older state, and ApplyChanges hands such a record
 * back to the blocks for undo or redo.
 */
#include "effects/clone/clone_data.h"

#include "foundation/data/param_changes_since.h"
#include "foundation/stream/guarded_stream_io.h"

namespace zn {
namespace {

constexpr char kCloneBeginTag[] = "<TCloneData>";
constexpr char kCloneEndTag[] = "</TCloneData>";

}  // namespace

bool TCloneData::LoadFromStream(TDataStream& stream) {
  // Read into a fresh state so that a damaged block changes nothing.
  const TRef<TCloneData> read = MakeRef<TCloneData>();
  const bool ok = GuardedRead([&] {
    std::string tag;
    return stream.ReadAnsiString(tag) && read->Style.LoadFromStream(stream, true) &&
           read->Size.LoadFromStream(stream, true) && read->Generic.LoadFromStream(stream, true) &&
           stream.ReadAnsiString(tag);
  });
  // Data that reads well but holds a placement that is not finite is refused too, while this
  // object is still untouched.
  if (!ok || !read->Size.PlacementIsFinite()) return false;
  Style.Assign(read->Style);
  Size.Assign(read->Size);
  Generic.Assign(read->Generic);
  ClearChangeMasks();
  return true;
}

void TCloneData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TCloneData::SaveCounted(TDataStream& stream) const {
  // The chain stops at the first write that fails, so no later block is written after it.
  return CountedWrite(stream, [&] {
    return stream.WriteAnsiString(kCloneBeginTag) && Style.SaveToStream(stream, true) &&
           Size.SaveToStream(stream, true) && Generic.SaveToStream(stream, true) &&
           stream.WriteAnsiString(kCloneEndTag);
  });
}

TRef<TCloneData> TCloneData::Clone() const {
  auto copy = MakeRef<TCloneData>();
  copy->Style.Assign(Style);
  copy->Size.Assign(Size);
  copy->Generic.Assign(Generic);
  copy->Generic.CopyExtras(Generic);
  return copy;
}

// The copy is finished before Target is replaced, so an exception while cloning leaves Target as
// it was. Only the copy loses its change masks; this object keeps its own.
void TCloneData::CommitInto(TRef<TCloneData>& target) const {
  TRef<TCloneData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

std::unique_ptr<TParamListChanges> TCloneData::MakeChanges(const TCloneData& old) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(Size, old.Size));
  list->Add(ChangesSince(Style, old.Style));
  list->Add(ChangesSince(Generic, old.Generic));
  // No difference gives null and not an empty list; ApplyChanges accepts null and does nothing.
  if (list->GetCount() == 0) return nullptr;
  return list;
}

// TypeID picks the block for each entry, so the order of the list does not matter, and an entry
// that matches no block is passed over.
void TCloneData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  TParamObj* const blocks[] = {&Size, &Style, &Generic};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    for (TParamObj* block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

void TCloneData::ClearChangeMasks() {
  Style.ChangeMask = 0;
  Size.ChangeMask = 0;
  Generic.ChangeMask = 0;
}

TAffineMatrix TCloneData::GetPlacement() const {
  TAffineMatrix m;
  Size.GetPlacement(m);
  return m;
}

void TCloneData::PublishProps(TDataList& list, bool onlyExisting) const {
  Size.PublishProps(list, onlyExisting);
  Style.PublishData(list, onlyExisting);
  Generic.PublishProps(list, onlyExisting);
}

bool TCloneData::ApplyProp(const TData& data) {
  // The first block that takes the item ends the search, so Size goes before Style and Style
  // before Generic if more than one would accept it.
  return Size.ApplyProp(data) || Style.ApplyDataItem(&data) || Generic.ApplyProp(data);
}

bool TCloneData::HandlesProp(int32_t id) const {
  return TGroupFillStyle::HandlesDataID(id) || Size.HandlesProp(id) || TGeoParamGeneric::HandlesProp(id);
}

}  // namespace zn
