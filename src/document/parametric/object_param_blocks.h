#pragma once
// The blocks that object states share: the placement and base size of an
// object without a shape of its own (TGeoParamSize), the generic object
// flags and text-wrap settings (TGeoParamGeneric) and one text property
// (TGenericStringData, the name).
#include <cstdint>
#include <memory>

#include "document/parametric/geo_param_obj.h"
#include "foundation/data/published_param.h"
#include "geometry/vector2d.h"

namespace zn {

// Slots and property IDs of the generic object parameters.
enum : int32_t {
  kGenericShown = 0,       // B, 10018: cleared, the object is not drawn nor edited
  kGenericSecondFlag = 1,  // B, 10019
  kGenericLocked = 2,      // B, 1252: set, the object refuses mouse editing
  kGenericWrapMode = 3,    // I, 100327: 0 = no wrap
  kGenericWrapDistance = 4,  // F, 100328
};
enum : int32_t {
  kPropShown = 10018,
  kPropSecondFlag = 10019,
  kPropLocked = 1252,
  kPropWrapMode = 100327,
  kPropWrapDistance = 100328,
  kPropName = 10017,
};

class TGeoParamSize final : public TGeoParamBlock<TGeoParamSize, TPlacedParamObj, 9, 8> {
 public:
  // Base width and height 1, then the identity placement.
  static TParamStream Defaults();
  int32_t PlacementSlot() const override { return 2; }
  // (0, 0, base width, base height).
  TRect2D GetBaseRect() const;
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;

 protected:
  float BaseWidth() const override { return GetFloat(0); }
  float BaseHeight() const override { return GetFloat(1); }
};

class TGeoParamGeneric final : public TGeoParamBlock<TGeoParamGeneric, TGeoParamObj, 10016, 5> {
 public:
  // Shown, second flag, not locked, no wrap, distance 0.
  static TParamStream Defaults();
  void CopyExtras(const TGeoParamGeneric& source) { HideMask = source.HideMask; }

  bool IsEntryShown(int32_t n) const { return (HideMask & (1u << n)) == 0; }
  // The slots whose entries are shown, in slot order.
  void PublishProps(TDataList& list, bool onlyExisting) const;
  static bool HandlesProp(int32_t id);
  // Every generic ID is taken, hidden or not.
  bool ApplyProp(const TData& data);

  // Bit n set hides slot n from the property list.
  uint32_t HideMask = 0;
};

// One text property of an object state as a wide-text block.
class TGenericStringData final : public TPublishedParam {
 public:
  TGenericStringData(int32_t propID = kPropName, int32_t typeID = kPropName)
      : TPublishedParam(typeID, 0), propID_(propID) {}
  std::unique_ptr<TParamObj> Clone() const override;
  void GetDefaultValues(TParamStream& values) const override { values.clear(); }
  int32_t GetParamKind() const override { return pkWideText; }
  int32_t GetFirstDataID() const override { return propID_; }
  int32_t GetLastDataID() const override { return propID_; }
  int32_t GetValueCount() const override { return 1; }
  int32_t GetValueType(int32_t index) const override { return index == 0 ? pvWideText : pvNone; }

 private:
  int32_t propID_;
};

}  // namespace zn
