#include "document/group/group_data.h"

#include <string>

#include "foundation/assertion.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/stream/guarded_stream_io.h"
#include "geometry/geometry_stream_io.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TGroupData>";
constexpr char kEndTag[] = "</TGroupData>";

}  // namespace

TGroupData::TGroupData() = default;

bool TGroupData::LoadFromStream(TDataStream& stream) {
  // Read into fresh blocks so that a damaged state changes nothing.
  TGroupFillStyle fill;
  TGeoParamGeneric generic;
  TGenericStringData name;
  TAffineMatrix matrix;
  const bool read = GuardedRead([&] {
    std::string tag;
    if (!stream.ReadAnsiString(tag)) return false;
    matrix = ReadMatrix(*stream.Stream());
    if (!fill.LoadFromStream(stream, true) || !generic.LoadFromStream(stream, true) ||
        !name.LoadFromStream(stream, true) || !stream.ReadAnsiString(tag))
      return false;
    return true;
  });
  if (!read) return false;
  Fill.Assign(fill);
  Matrix = matrix;
  Generic.Assign(generic);
  Name.Assign(name);
  ClearChangeMasks();
  return true;
}

void TGroupData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TGroupData::SaveCounted(TDataStream& stream) const {
  return CountedWrite(stream, [&] {
    if (!stream.WriteAnsiString(kBeginTag)) return false;
    WriteMatrix(*stream.Stream(), Matrix);
    if (!Fill.SaveToStream(stream, true) || !Generic.SaveToStream(stream, true) || !Name.SaveToStream(stream, true) ||
        !stream.WriteAnsiString(kEndTag))
      return false;
    return true;
  });
}

TRef<TGroupData> TGroupData::Clone() const {
  auto copy = MakeRef<TGroupData>();
  copy->Fill.Assign(Fill);
  copy->Matrix = Matrix;
  copy->Generic.Assign(Generic);
  copy->Generic.HideMask = Generic.HideMask;
  copy->Name.Assign(Name);
  return copy;
}

std::unique_ptr<TParamListChanges> TGroupData::MakeChanges(const TGroupData& other) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(Fill, other.Fill));
  list->Add(ChangesSince(Generic, other.Generic));
  list->Add(ChangesSince(Name, other.Name));
  if (list->GetCount() == 0) return nullptr;
  return list;
}

void TGroupData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  TParamObj* const blocks[] = {&Fill, &Generic, &Name};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    for (TParamObj* block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

void TGroupData::CommitInto(TRef<TGroupData>& target) const {
  TRef<TGroupData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

void TGroupData::ClearChangeMasks() {
  Fill.ChangeMask = 0;
  Generic.ChangeMask = 0;
  Name.ChangeMask = 0;
}

}  // namespace zn
