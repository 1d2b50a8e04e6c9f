/*
 * Loads, saves, copies, compares and publishes a curve's state, block by block. Change masks link
 * the steps: loading and CopyTo clear them, and GetChangeKinds judges by them what has to be
 * updated. CreateChanges turns the difference from a committed state into a list, which
 * ApplyChanges later plays onto the blocks in either direction.
 */
#include "document/curve_object/curve_fill_data.h"

#include <string>

#include "foundation/assertion.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/data/published_item.h"
#include "foundation/stream/guarded_stream_io.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TCurveFillData>";
constexpr char kEndTag[] = "</TCurveFillData>";

}  // namespace

TCurveFillData::TCurveFillData() : FillStyle(std::make_unique<TFillStyle>()) {}

bool TCurveFillData::LoadFromStream(TDataStream &stream) {
  // Read into fresh blocks so that a damaged state changes nothing.
  TFillStyle fill;
  TGeoParamSize size;
  TGeoParamGeneric generic;
  TGenericStringData name;
  const bool read = GuardedRead([&] {
    std::string tag;
    // The chain stops at the first part that fails. Both tags go into the same string, since they
    // only have to be readable.
    if (!stream.ReadAnsiString(tag) || !fill.LoadFromStream(stream, true) || !size.LoadFromStream(stream, true) ||
        !generic.LoadFromStream(stream, true) || !name.LoadFromStream(stream, true) || !stream.ReadAnsiString(tag))
      return false;
    return true;
  });
  // A placement with a value that is not finite is refused like a failed read, before any member
  // is touched.
  if (!read || !size.PlacementIsFinite()) return false;
  FillStyle->Assign(fill);
  // Curves cached for the earlier style do not belong to the loaded values, so they are dropped.
  FillStyle->FreeCurves(kFreeSourceCurve | kFreeWarpedCurve | kFreeOutlineCurve);
  Size.Assign(size);
  Generic.Assign(generic);
  Name.Assign(name);
  // A loaded state counts as unchanged; bits left set would make GetChangeKinds report a change.
  ClearChangeMasks();
  return true;
}

int64_t TCurveFillData::SaveCounted(TDataStream &stream) const {
  return CountedWrite(stream, [&] {
    // The order of the calls is the stored layout and must match LoadFromStream. The name block,
    // for example, starts at byte 20 + 64 + 44 + 32 = 160.
    if (!stream.WriteAnsiString(kBeginTag) || !FillStyle->SaveToStream(stream, true) ||
        !Size.SaveToStream(stream, true) || !Generic.SaveToStream(stream, true) || !Name.SaveToStream(stream, true) ||
        !stream.WriteAnsiString(kEndTag))
      return false;
    return true;
  });
}

TRef<TCurveFillData> TCurveFillData::Clone() const {
  auto copy = MakeRef<TCurveFillData>();
  copy->FillStyle->Assign(*FillStyle);
  copy->FillStyle->ShareCurvesOf(FillStyle.get());
  copy->Size.Assign(Size);
  copy->Generic.Assign(Generic);
  copy->Generic.CopyExtras(Generic);
  copy->Name.Assign(Name);
  return copy;
}

// The clone is finished before Target is replaced, so Target may be the very reference that holds
// this state. Others who hold Target's former state keep it unaltered.
void TCurveFillData::CopyTo(TRef<TCurveFillData> &target) const {
  TRef<TCurveFillData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

void TCurveFillData::ClearChangeMasks() {
  FillStyle->ChangeMask = 0;
  Size.ChangeMask = 0;
  Generic.ChangeMask = 0;
  Name.ChangeMask = 0;
}

std::unique_ptr<TParamListChanges> TCurveFillData::CreateChanges(const TCurveFillData &committed) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(Size, committed.Size));
  list->Add(ChangesSince(*FillStyle, *committed.FillStyle));
  list->Add(ChangesSince(Generic, committed.Generic));
  list->Add(ChangesSince(Name, committed.Name));
  if (list->GetCount() == 0) return nullptr;
  return list;
}

// Geometry is tested first, so a change of both size and fill style gives 7. A change of the name
// alone gives 0.
int32_t TCurveFillData::GetChangeKinds() const {
  if (Size.ChangeMask != 0) return kCurveChangeGeometry;
  if (FillStyle->ChangeMask != 0 || Generic.ChangeMask != 0) return kCurveChangeDrawing;
  return 0;
}

// Blocks are found by type ID, so the order of the list does not matter for finding them, and a
// change that matches no block is passed over.
void TCurveFillData::ApplyChanges(const TParamListChanges *changes, bool redo) {
  if (!changes) return;
  TParamObj *const blocks[] = {&Size, FillStyle.get(), &Generic, &Name};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges *change = changes->GetItem(i);
    for (TParamObj *block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

void TCurveFillData::PublishProps(TDataList &list, bool onlyExisting) const {
  Size.PublishProps(list, onlyExisting);
  FillStyle->PublishData(list, onlyExisting);
  Generic.PublishProps(list, onlyExisting);
  Name.AddToDataList(list, onlyExisting ? 1 : 0);
}

std::unique_ptr<TData> TCurveFillData::GetPropData(int32_t id) const {
  if (auto item = FillStyle->GetDataItem(id)) return item;
  // Spares an unknown id the publishing of all the blocks into a list.
  if (!HandlesProp(id)) return nullptr;
  // The placement, generic flags and name are answered as they are published.
  return PublishedItem(id, [this](TDataList &list) { PublishProps(list, false); });
}

bool TCurveFillData::ApplyProp(const TData &data) {
  return Size.ApplyProp(data) || FillStyle->ApplyDataItem(&data) || Generic.ApplyProp(data) ||
         Name.AssignFromData(&data);
}

bool TCurveFillData::HandlesProp(int32_t id) const {
  return Size.HandlesProp(id) || TFillStyle::HandlesDataID(id) || TGeoParamGeneric::HandlesProp(id) || id == kPropName;
}

TAffineMatrix TCurveFillData::GetPlacement() const {
  TAffineMatrix m;
  Size.GetPlacement(m);
  return m;
}

void TCurveFillData::SetFillStyle(std::unique_ptr<TFillStyle> style) {
  if (style && style.get() != FillStyle.get()) FillStyle = std::move(style);
}

}  // namespace zn
