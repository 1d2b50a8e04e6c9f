#pragma once
// A parameter block that publishes its slots as typed values: slot i has the
// data ID GetFirstDataID() + i and a value type, so that property panels can
// show the values and set them back. Descendants give the kind, the data IDs
// and the value types.
//
// Wide-text blocks (kind pkWideText) hold one text instead: slot 0 is minus
// the number of UTF-16 units, and the units follow two per slot, the even
// one in the low half (an odd length leaves the last high half 0). The empty
// text is no slots at all.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/data/param_obj.h"

namespace zn {

class TData;
class TDataList;

// Kinds of published blocks.
enum : int32_t {
  pkNone = 0,
  pkTypedValues = 2,
  pkWideText = 3,
};

// Value types of published slots. Bit 7 is ignored when a value is assigned.
enum : int32_t {
  pvNone = 0,
  pvInteger = 1,
  pvBoolean = 2,
  pvIntFlagLower = 3,  // an integer whose change marks the slots below it
  pvSingle = 4,
  pvWideText = 5,
};

class TPublishedParam : public TParamObj {
 public:
  using TParamObj::TParamObj;

  std::unique_ptr<TParamObj> Clone() const override;

  virtual int32_t GetParamKind() const { return pkNone; }
  // Data ID of slot 0; -1 for none.
  virtual int32_t GetFirstDataID() const { return -1; }
  virtual int32_t GetLastDataID() const { return -1; }
  // Number of published slots.
  virtual int32_t GetValueCount() const { return 0; }
  virtual int32_t GetValueType(int32_t /*index*/) const { return pvNone; }
  // ID - GetFirstDataID(), or -1 when that is not a valid index.
  virtual int32_t IndexOfDataID(int32_t id) const;
  // GetFirstDataID() + Index, or -1 for an invalid index.
  virtual int32_t DataIDOfIndex(int32_t index) const;

  bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetValueCount(); }
  bool HasDataID(int32_t id) const { return IndexOfDataID(id) >= 0; }

  // A new typed value for the slot at Index, or null when its data ID is not
  // above 0, its type is pvNone or a type without a typed value. A wide-text
  // block gives its whole text.
  std::unique_ptr<TData> CreateDataItem(int32_t index) const;
  std::unique_ptr<TData> GetDataByID(int32_t id) const;
  // Hands every published value to List's SetData with Mode.
  void AddToDataList(TDataList& list, int32_t mode) const;
  // Sets the slot whose data ID is Data's from Data's value (a value that
  // cannot be read as the slot's type leaves the slot alone). True when the
  // ID belongs to this block.
  bool AssignFromData(const TData* data);

  // The text of a wide-text block; empty for other kinds or malformed slots.
  std::u16string GetText() const;
  static void EncodeText(std::u16string_view text, TParamStream& values);
  // Wide-text blocks only: the slots become the encoded text ...
  void StoreText(std::u16string_view text);
  // ... and, setting it, ChangeMask tells what changed: 0x80000001 when the
  // slot count changes, else every slot.
  void SetText(std::u16string_view text);
};

}  // namespace zn
