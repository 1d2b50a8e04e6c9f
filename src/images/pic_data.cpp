/*
 * Loads, saves, copies and compares an image object's state, which is split into four parameter
 * blocks. Loading fills local blocks first and assigns them to the members once the whole record
 * has been read and accepted. Edits leave their traces in the blocks' ChangeMask fields:
 * GetChangeFlags reads them, and ClearChangeMasks resets them after a load and in a copy made by
 * CopyTo. For undo, MakeChanges compares this state with a committed one, and ApplyParamChanges
 * hands such a list back to the blocks by TypeID.
 */
#include "images/pic_data.h"

#include <string>

#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/stream/guarded_stream_io.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TPicData>";
constexpr char kEndTag[] = "</TPicData>";
// The duotone colours are published as colour fill references.
constexpr int32_t kColourRefFlag = 0x10000000;
constexpr int32_t kPropDuotoneLight = 1387;
constexpr int32_t kPropDuotoneDark = 1388;

}  // namespace

TPicData::TPicData() : FillStyle(std::make_unique<TFillStyle>()) {
  FillStyle->SetParam(kFillRefSlot, -1);
  // Cleared after the slot is set, so that this default does not count as an edit.
  FillStyle->ChangeMask = 0;
}

bool TPicData::LoadFromStream(TDataStream& stream) {
  TImageDataParam params;
  TGeoParamSize size;
  TFillStyle fill;
  TGeoParamGeneric generic;
  const bool read = GuardedRead([&] {
    std::string tag;
    // The chain stops at the first part that fails, and its order is the stored order. SaveCounted
    // has to write the same sequence.
    return stream.ReadAnsiString(tag) && params.LoadFromStream(stream, true) && size.LoadFromStream(stream, true) &&
           fill.LoadFromStream(stream, true) && generic.LoadFromStream(stream, true) && stream.ReadAnsiString(tag);
  });
  // A placement with an infinite or undefined number is refused here, while the members are still
  // untouched.
  if (!read || !size.PlacementIsFinite()) return false;
  ImageParams.Assign(params);
  Size.Assign(size);
  FillStyle->Assign(fill);
  // Curves held from before the load would not belong to the fill just read.
  FillStyle->FreeCurves(kFreeSourceCurve | kFreeWarpedCurve | kFreeOutlineCurve);
  Generic.Assign(generic);
  ClearChangeMasks();
  return true;
}

int64_t TPicData::SaveCounted(TDataStream& stream) const {
  return CountedWrite(stream, [&] {
    return stream.WriteAnsiString(kBeginTag) && ImageParams.SaveToStream(stream, true) &&
           Size.SaveToStream(stream, true) && FillStyle->SaveToStream(stream, true) &&
           Generic.SaveToStream(stream, true) && stream.WriteAnsiString(kEndTag);
  });
}

TRef<TPicData> TPicData::Clone() const {
  auto copy = MakeRef<TPicData>();
  copy->ImageParams.Assign(ImageParams);
  copy->Size.Assign(Size);
  copy->FillStyle->Assign(*FillStyle);
  // Curves and the generic extras are brought over by calls of their own beside Assign. The curves
  // are shared with this object's fill, not duplicated.
  copy->FillStyle->ShareCurvesOf(FillStyle.get());
  copy->Generic.Assign(Generic);
  copy->Generic.CopyExtras(Generic);
  return copy;
}

void TPicData::CopyTo(TRef<TPicData>& target) const {
  // The copy is complete before target is reassigned, and nothing uses this object afterwards, so
  // target may even refer to this object.
  TRef<TPicData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

void TPicData::ClearChangeMasks() {
  ImageParams.ChangeMask = 0;
  Size.ChangeMask = 0;
  FillStyle->ChangeMask = 0;
  Generic.ChangeMask = 0;
}

std::unique_ptr<TParamListChanges> TPicData::MakeChanges(const TPicData& committed) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(ImageParams, committed.ImageParams));
  list->Add(ChangesSince(Size, committed.Size));
  list->Add(ChangesSince(*FillStyle, *committed.FillStyle));
  list->Add(ChangesSince(Generic, committed.Generic));
  // Null rather than an empty list lets a caller test for "nothing to undo"; ApplyParamChanges
  // accepts null as well.
  if (list->GetCount() == 0) return nullptr;
  return list;
}

void TPicData::ApplyParamChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  TParamObj* const blocks[] = {&ImageParams, &Size, FillStyle.get(), &Generic};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    // Matching by TypeID makes the order of the list irrelevant, and a change whose type fits none
    // of the blocks is passed over.
    for (TParamObj* block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

int32_t TPicData::GetChangeFlags() const {
  // A size change gives 1 | 2 | 4 = 7, which already contains the drawing bit that the next line
  // may add.
  int32_t flags = Size.ChangeMask != 0 ? kPicChangeDrawing | kPicChangeGeometry | kPicChangePosition : 0;
  if (ImageParams.ChangeMask != 0 || FillStyle->ChangeMask != 0 || Generic.ChangeMask != 0) flags |= kPicChangeDrawing;
  return flags;
}

void TPicData::PublishProps(TDataList& list, bool maskItems, bool onlyExisting) const {
  Size.PublishProps(list, onlyExisting);
  for (int32_t slot : {kImgBrightness, kImgContrast, kImgGamma, kImgSaturation})
    list.SetFloat(ImageParams.DataIDOfIndex(slot), ImageParams.GetFloat(slot), false);
  for (int32_t slot : {kImgKeyColour, kImgKeyTolerance, kImgOpacity})
    list.SetInt(ImageParams.DataIDOfIndex(slot), ImageParams.GetInt(slot), false);
  list.SetBool(ImageParams.DataIDOfIndex(kImgDuotoneOn), ImageParams.GetBool(kImgDuotoneOn), false);
  if (ImageParams.GetBool(kImgDuotoneOn)) {
    // Only the low 24 bits are kept before the flag is set: a stored 0xFF336699 is published as
    // 0x10336699.
    list.SetInt(kPropDuotoneLight, (ImageParams.GetInt(kImgDuotoneLight) & 0xFFFFFF) | kColourRefFlag, false);
    list.SetInt(kPropDuotoneDark, (ImageParams.GetInt(kImgDuotoneDark) & 0xFFFFFF) | kColourRefFlag, false);
  }
  if (maskItems) {
    list.SetBool(ImageParams.DataIDOfIndex(kImgUseMask), ImageParams.GetBool(kImgUseMask), false);
    list.SetBool(ImageParams.DataIDOfIndex(kImgInvertMask), ImageParams.GetBool(kImgInvertMask), false);
  }
  Generic.PublishProps(list, onlyExisting);
}

bool TPicData::ApplyProp(const TData& data) {
  // Evaluation stops at the first block that takes the item, so an id known to two blocks would
  // reach only the earlier one. HandlesProp asks in the same order.
  return Size.ApplyProp(data) || ImageParams.AssignFromData(&data) || Generic.ApplyProp(data);
}

bool TPicData::HandlesProp(int32_t id) const {
  return Size.HandlesProp(id) || ImageParams.HasDataID(id) || TGeoParamGeneric::HandlesProp(id);
}

TAffineMatrix TPicData::GetPlacement() const {
  TAffineMatrix m;
  Size.GetPlacement(m);
  return m;
}

}  // namespace zn
