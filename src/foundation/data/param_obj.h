#pragma once
// Parameter block: the editable parameters of one object (a fill style, a
// parametric shape, an effect, a page size ...) as a flat array of 32-bit
// slots under a numeric type ID. Comparing a block with an older copy of its
// slots gives a change record (TParamChanges) of only the differing slots,
// which undo and redo apply in either direction.
//
// Change masks: with bit 31 clear, bit i selects slot i (used for blocks of
// at most 31 slots); with bit 31 set the mask means the whole block and its
// low 31 bits give that block's slot count.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/read_error.h"

namespace zn {

class TDataStream;
class TParamChanges;

// Each slot holds a signed integer, the bit pattern of a single, or a Boolean
// in its low byte.
using TParamStream = std::vector<int32_t>;

inline constexpr uint32_t kWholeBlockMask = 0x80000000;
inline constexpr int32_t kParamBlockMarker = 10;
// Stored slot counts at or above this are damaged headers.
inline constexpr uint32_t kMaxStoredParamSlots = 104857600;

// Slot values as stored: four little-endian bytes each, moved with the raw
// buffer calls of the data stream.
bool WriteParamValues(TDataStream& stream, const TParamStream& values);
// Reads Count values. False, with Values unchanged and nothing allocated,
// when the stream holds fewer.
bool ReadParamValues(TDataStream& stream, size_t count, TParamStream& values);

// A stored block header could not be read.
class EParamReadError : public EReadError {
 public:
  using EReadError::EReadError;
};

class TParamObj {
 public:
  TParamObj(int32_t typeID, int32_t count) : TypeID(typeID), Slots(count, 0) {}
  virtual ~TParamObj() = default;

  // The slots of a block in its default state; the base gives zeros of the
  // present slot count.
  virtual void GetDefaultValues(TParamStream& values) const;
  // A block of the same class, type ID and slots. Descendants return their
  // own class.
  virtual std::unique_ptr<TParamObj> Clone() const;
  // Applies the new values and mask (Redo) or the old ones, and makes that
  // mask the ChangeMask. Nothing for null.
  virtual void ApplyChanges(const TParamChanges* changes, bool redo);

  int32_t GetCount() const { return static_cast<int32_t>(Slots.size()); }

  // Index must lie within the slots (assertion).
  int32_t GetInt(int32_t index) const;
  float GetFloat(int32_t index) const;
  bool GetBool(int32_t index) const;  // the low byte
  // Each stores a differing value and sets bit (Index mod 32) of ChangeMask.
  // Floats compare as numbers; a Boolean sets only the low byte.
  void SetInt(int32_t index, int32_t value);
  void SetFloat(int32_t index, float value);
  void SetBool(int32_t index, bool value);
  // As SetInt, but a change marks the slots below Index instead: it ORs
  // (1 shl (Index mod 32)) - 1 into ChangeMask.
  void SetIntFlagLower(int32_t index, int32_t value);

  // Copies ChangeMask and the slots (resizing) of a block of the same type ID.
  void Assign(const TParamObj& source);
  void ResetToDefaults();

  // Compares the slots (new) with Other (old). True with the masks of the
  // change when they differ; see the .cpp for the mask rules.
  bool CompareValues(const TParamStream& other, uint32_t& oldMask, uint32_t& newMask) const;
  // The slots of Source that Mask selects, packed in slot order.
  static void GetMaskedValues(uint32_t mask, const TParamStream& source, TParamStream& values);
  // Stores packed Values into the slots Mask selects; a whole-block mask
  // resizes the block to its count.
  void ApplyMaskedValues(uint32_t mask, const TParamStream& values);
  // The change from Old to the present slots, or null when nothing differs.
  std::unique_ptr<TParamChanges> CreateChanges(const TParamStream& old) const;

  // Block image: with the header, marker 10, type ID and the slot count with
  // bit 31 set, then the slots. True when the slots were written.
  bool SaveToStream(TDataStream& stream, bool withHeader) const;
  // Reads a block image. A header that cannot be read, or does not start
  // with the marker, raises EParamReadError; a header of another type ID or
  // of more slots than the block holds fails an assertion; a stored count
  // smaller than the block's gives False. False, with the slots unchanged,
  // when the slot data is not all there.
  bool LoadFromStream(TDataStream& stream, bool withHeader);

  int32_t TypeID;
  // Bit i set when slot i (modulo 32) was changed by a setter.
  uint32_t ChangeMask = 0;
  TParamStream Slots;

 private:
  bool ReadSlots(TDataStream& stream, uint32_t count);
};

}  // namespace zn
