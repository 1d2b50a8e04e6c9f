/*
 * Gives the shared blocks their default slots and moves their values to and from the property
 * list. The size block passes its properties on to the placement code, while the generic block
 * maps each property ID to a slot of its own.
 */
#include "document/parametric/object_param_blocks.h"

#include "document/parametric/placement_props.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"

namespace zn {

// The order is the slot order: two base sizes, then the placement, which has to start at the index
// PlacementSlot returns.
TParamStream TGeoParamSize::Defaults() {
  return {FloatSlot(1), FloatSlot(1), FloatSlot(0), FloatSlot(0),
          FloatSlot(1), FloatSlot(1), FloatSlot(0), FloatSlot(0)};
}

TRect2D TGeoParamSize::GetBaseRect() const { return {0, 0, GetFloat(0), GetFloat(1)}; }

void TGeoParamSize::PublishProps(TDataList& list, bool onlyExisting) const {
  PublishPlacement(list, onlyExisting);
}

bool TGeoParamSize::HandlesProp(int32_t id) const { return IsPlacementPropId(id); }

bool TGeoParamSize::ApplyProp(const TData& data) { return ApplyPlacement(data); }

// Slots 0 to 3 hold plain integers; the distance is read with GetFloat and so has to be stored
// through FloatSlot.
TParamStream TGeoParamGeneric::Defaults() { return {1, 1, 0, 0, FloatSlot(0)}; }

void TGeoParamGeneric::PublishProps(TDataList& list, bool onlyExisting) const {
  if (IsEntryShown(kGenericShown)) list.SetBool(kPropShown, GetBool(kGenericShown), onlyExisting);
  if (IsEntryShown(kGenericSecondFlag))
    list.SetBool(kPropSecondFlag, GetBool(kGenericSecondFlag), onlyExisting);
  if (IsEntryShown(kGenericLocked)) list.SetBool(kPropLocked, GetBool(kGenericLocked), onlyExisting);
  if (IsEntryShown(kGenericWrapMode)) list.SetInt(kPropWrapMode, GetInt(kGenericWrapMode), onlyExisting);
  if (IsEntryShown(kGenericWrapDistance))
    list.SetFloat(kPropWrapDistance, GetFloat(kGenericWrapDistance), onlyExisting);
}

// Keep this list in step with the cases of ApplyProp, which claims the same IDs.
bool TGeoParamGeneric::HandlesProp(int32_t id) {
  return id == kPropShown || id == kPropSecondFlag || id == kPropLocked || id == kPropWrapMode ||
         id == kPropWrapDistance;
}

// The result tells whether the ID belongs to this block, not whether a value was stored. Data that
// does not yield the wanted type leaves the slot as it was and still returns true.
bool TGeoParamGeneric::ApplyProp(const TData& data) {
  bool b = false;
  int32_t i = 0;
  float f = 0;
  switch (data.ID) {
    case kPropLocked:
      if (data.GetBool(b)) SetBool(kGenericLocked, b);
      return true;
    case kPropShown:
      if (data.GetBool(b)) SetBool(kGenericShown, b);
      return true;
    case kPropSecondFlag:
      if (data.GetBool(b)) SetBool(kGenericSecondFlag, b);
      return true;
    case kPropWrapMode:
      if (data.GetInt(i)) SetInt(kGenericWrapMode, i);
      return true;
    case kPropWrapDistance:
      if (data.GetFloat(f)) SetFloat(kGenericWrapDistance, f);
      return true;
    default:
      return false;
  }
}

// The copy needs both IDs at construction, since the constructor's defaults would make it a name
// property.
std::unique_ptr<TParamObj> TGenericStringData::Clone() const {
  auto copy = std::make_unique<TGenericStringData>(propID_, TypeID);
  copy->Assign(*this);
  return copy;
}

}  // namespace zn
