#pragma once
// The two blocks a text object's state keeps beside its text parameters:
// the generic object parameters (shown, second flag, locked, text-wrap mode
// and distance; type ID 10016) with the mask of slots the object does not
// publish, and the object's name as a wide-text block (type ID 10017).
// They are the least the text object needs of the shared object blocks and
// give way to those once the document model provides them.
#include <cstdint>
#include <memory>

#include "foundation/data/published_param.h"

namespace zn {

// Slots of the generic object parameters.
enum : int32_t {
  kGenericShownSlot = 0,
  kGenericSecondFlagSlot = 1,
  kGenericLockedSlot = 2,
  kGenericWrapModeSlot = 3,      // Integer, 0 = no wrap
  kGenericWrapDistanceSlot = 4,  // Single
  kGenericSlotCount = 5,
};

class TTextGenericParam final : public TParamObj {
 public:
  static constexpr int32_t kTypeID = 10016;

  TTextGenericParam();
  // 1, 1, 0, 0, 0.
  void GetDefaultValues(TParamStream& values) const override;
  // Copies the hide mask too.
  std::unique_ptr<TParamObj> Clone() const override;

  // Bit i set: slot i is not published.
  uint32_t HideMask = 0;
};

class TTextNameParam final : public TPublishedParam {
 public:
  static constexpr int32_t kTypeID = 10017;

  TTextNameParam() : TPublishedParam(kTypeID, 0) {}
  std::unique_ptr<TParamObj> Clone() const override;
  void GetDefaultValues(TParamStream& values) const override { values.clear(); }
  int32_t GetParamKind() const override { return pkWideText; }
  int32_t GetFirstDataID() const override { return kTypeID; }
  int32_t GetLastDataID() const override { return kTypeID; }
  int32_t GetValueCount() const override { return 1; }
  int32_t GetValueType(int32_t) const override { return pvWideText; }
};

}  // namespace zn
