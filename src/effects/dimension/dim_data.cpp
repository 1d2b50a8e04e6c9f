/*
 * Keeps the state of a dimension in five parameter blocks (size, fill style, dimension parameters,
 * generic switches and text) and treats them as one unit. An edit typically works on a copy from
 * Clone, is compared with the older state by CreateChanges and becomes current through CommitTo;
 * ApplyChanges later replays the recorded difference in either direction. Loading and saving share
 * one fixed block order, and a block added to the class has to be added to each of these
 * operations.
 */
#include "effects/dimension/dim_data.h"

#include "foundation/data/param_changes_since.h"
#include "foundation/stream/guarded_stream_io.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TDimData>";
constexpr char kEndTag[] = "</TDimData>";
// The generic block publishes neither text-wrap entry.
constexpr uint32_t kHideWrapEntries = 24;

}  // namespace

// The values are matched to slots by position, so an entry inserted in the middle would shift
// those after it. Floats go through FloatSlot, while flags and the kind are plain integers; a new
// dimension is a free one.
TParamStream TDimParamObj::Defaults() {
  return {FloatSlot(0), FloatSlot(1), 0, FloatSlot(1), FloatSlot(1), 0, FloatSlot(0), FloatSlot(-30), 0,
          FloatSlot(0), dkFree,       0, 1};
}

// The mask 24 sets bits 3 and 4 (8 + 16), one for each hidden entry.
TDimData::TDimData() { Generic.HideMask = kHideWrapEntries; }

bool TDimData::LoadFromStream(TDataStream& stream) {
  // Read into a fresh state so that a damaged block changes nothing.
  const TRef<TDimData> read = MakeRef<TDimData>();
  // The blocks must be read in the order SaveCounted writes them; the first failing read ends the
  // chain.
  const bool ok = GuardedRead([&] {
    std::string tag;
    return stream.ReadAnsiString(tag) && read->FillStyle.LoadFromStream(stream, true) &&
           read->Size.LoadFromStream(stream, true) && read->Params.LoadFromStream(stream, true) &&
           read->Generic.LoadFromStream(stream, true) && read->Text.LoadFromStream(stream, true) &&
           stream.ReadAnsiString(tag);
  });
  // A placement with infinite or undefined numbers is refused like a damaged block, before any
  // member is touched.
  if (!ok || !read->Size.PlacementIsFinite()) return false;
  FillStyle.Assign(read->FillStyle);
  Size.Assign(read->Size);
  Params.Assign(read->Params);
  Generic.Assign(read->Generic);
  Text.Assign(read->Text);
  ClearChangeMasks();
  return true;
}

void TDimData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TDimData::SaveCounted(TDataStream& stream) const {
  return CountedWrite(stream, [&] {
    return stream.WriteAnsiString(kBeginTag) && FillStyle.SaveToStream(stream, true) &&
           Size.SaveToStream(stream, true) && Params.SaveToStream(stream, true) &&
           Generic.SaveToStream(stream, true) && Text.SaveToStream(stream, true) && stream.WriteAnsiString(kEndTag);
  });
}

TRef<TDimData> TDimData::Clone() const {
  auto copy = MakeRef<TDimData>();
  copy->FillStyle.Assign(FillStyle);
  copy->Size.Assign(Size);
  copy->Params.Assign(Params);
  copy->Text.Assign(Text);
  copy->Generic.Assign(Generic);
  // The mask is copied explicitly, so the copy hides the same entries even if the original's mask
  // was changed after construction.
  copy->Generic.HideMask = Generic.HideMask;
  return copy;
}

// The target reference is pointed at a new copy, so other holders of the former state keep its
// values, and this state keeps its own change masks.
void TDimData::CommitTo(TRef<TDimData>& target) const {
  TRef<TDimData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

std::unique_ptr<TParamListChanges> TDimData::CreateChanges(const TDimData& older) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(Size, older.Size));
  list->Add(ChangesSince(FillStyle, older.FillStyle));
  list->Add(ChangesSince(Params, older.Params));
  list->Add(ChangesSince(Generic, older.Generic));
  list->Add(ChangesSince(Text, older.Text));
  // Equal states give null rather than an empty list, so callers can test for a change with the
  // pointer alone.
  if (list->GetCount() == 0) return nullptr;
  return list;
}

// Changes find their block by TypeID, so their order in the list does not matter, and one without
// a matching block has no effect.
void TDimData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  TParamObj* const blocks[] = {&Size, &FillStyle, &Params, &Generic, &Text};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    for (TParamObj* block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

void TDimData::ClearChangeMasks() {
  TParamObj* const blocks[] = {&Size, &FillStyle, &Params, &Generic, &Text};
  for (TParamObj* block : blocks) block->ChangeMask = 0;
}

TAffineMatrix TDimData::GetPlacement() const {
  TAffineMatrix m;
  Size.GetPlacement(m);
  return m;
}

std::string TDimData::GetText() const { return Utf16ToUtf8(Text.GetText()); }

void TDimData::SetText(const std::string& text) { Text.SetText(Utf8ToUtf16(text)); }

void TDimData::PublishProps(TDataList& list, bool onlyExisting) const {
  // Only a free dimension publishes its size and position; the other kinds leave them out of the
  // list.
  if (Params.Kind() == dkFree) Size.PublishProps(list, onlyExisting);
  FillStyle.PublishData(list, onlyExisting);
  Generic.PublishProps(list, onlyExisting);
  Text.AddToDataList(list, onlyExisting ? 1 : 0);
}

bool TDimData::ApplyProp(const TData& data) {
  // The first block that accepts the value ends the search. Params is not asked, so the kind and
  // the measuring points cannot be set this way.
  return Size.ApplyProp(data) || FillStyle.ApplyDataItem(&data) || Generic.ApplyProp(data) ||
         Text.AssignFromData(&data);
}

bool TDimData::HandlesProp(int32_t id) const {
  return TGroupFillStyle::HandlesDataID(id) || Size.HandlesProp(id) || TGeoParamGeneric::HandlesProp(id) ||
         Text.HasDataID(id);
}

}  // namespace zn
