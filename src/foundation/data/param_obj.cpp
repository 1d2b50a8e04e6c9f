/*
 * Keeps a parameter block as 32-bit slots that are read as integer, single or Boolean, and records
 * in ChangeMask which slots the setters touched. CreateChanges compares the slots with an older
 * copy and packs the differences into a TParamChanges; ApplyChanges writes one side of such a
 * record back for undo or redo. Masks have two forms: one bit per slot for small blocks, or a flag
 * plus the slot count when the whole block is stored. Saving and loading use the same flagged
 * count in the block header.
 */
#include "foundation/data/param_obj.h"

#include <algorithm>
#include <bit>
#include <string>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"
#include "foundation/data/param_changes.h"

namespace zn {
namespace {

// The index is reduced modulo 32 to keep the shift defined, so slot 33 shares the bit of slot 1.
constexpr uint32_t SlotBit(int32_t index) { return 1u << (static_cast<uint32_t>(index) & 31); }

constexpr uint32_t MaskCount(uint32_t mask) { return mask & ~kWholeBlockMask; }

// Bit-per-slot masks address the first 31 slots only.
constexpr size_t kMaskableSlots = 31;

}  // namespace

bool WriteParamValues(TDataStream& stream, const TParamStream& values) {
  std::vector<uint8_t> bytes(values.size() * 4);
  StoreLE32Array(bytes.data(), values.data(), values.size());
  return stream.WriteBuffer(bytes.data(), bytes.size());
}

bool ReadParamValues(TDataStream& stream, size_t count, TParamStream& values) {
  // A damaged count must not make us allocate what the stream cannot hold.
  const int64_t left = stream.Stream()->Remaining();
  // Dividing the bytes left avoids the overflow that multiplying the count could cause: 10 bytes
  // left allow at most 2 values.
  if (left < 0 || count > static_cast<uint64_t>(left) / 4) {
    stream.LastOK = false;
    return false;
  }
  std::vector<uint8_t> bytes(count * 4);
  // Returns before values is resized, so a failed read leaves the caller's values as they were.
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return false;
  values.resize(count);
  LoadLE32Array(bytes.data(), values.data(), count);
  return true;
}

void TParamObj::GetDefaultValues(TParamStream& values) const { values.assign(Slots.size(), 0); }

std::unique_ptr<TParamObj> TParamObj::Clone() const {
  // The new block starts with the same type and count; Assign then copies the slots and the change
  // mask.
  auto copy = std::make_unique<TParamObj>(TypeID, GetCount());
  copy->Assign(*this);
  return copy;
}

void TParamObj::ApplyChanges(const TParamChanges* changes, bool redo) {
  if (!changes) return;
  const uint32_t mask = redo ? changes->NewMask : changes->OldMask;
  ApplyMaskedValues(mask, redo ? changes->NewValues : changes->OldValues);
  // Replaces the mask instead of adding to it, so it describes this step alone. For a whole-block
  // record it holds the flag and the slot count, not slot bits.
  ChangeMask = mask;
}

int32_t TParamObj::GetInt(int32_t index) const {
  ZN_ASSERT(index >= 0 && index < GetCount());
  return Slots[index];
}

float TParamObj::GetFloat(int32_t index) const {
  ZN_ASSERT(index >= 0 && index < GetCount());
  // Reinterprets the stored bits; the integer in the slot is not converted to a number.
  return std::bit_cast<float>(Slots[index]);
}

bool TParamObj::GetBool(int32_t index) const {
  ZN_ASSERT(index >= 0 && index < GetCount());
  return (Slots[index] & 0xFF) != 0;
}

void TParamObj::SetInt(int32_t index, int32_t value) {
  ZN_ASSERT(index >= 0 && index < GetCount());
  // An equal value returns early and leaves ChangeMask alone.
  if (Slots[index] == value) return;
  Slots[index] = value;
  ChangeMask |= SlotBit(index);
}

void TParamObj::SetFloat(int32_t index, float value) {
  ZN_ASSERT(index >= 0 && index < GetCount());
  // Compared as numbers, not bits, so writing -0 over +0 changes nothing.
  if (std::bit_cast<float>(Slots[index]) == value) return;
  Slots[index] = std::bit_cast<int32_t>(value);
  ChangeMask |= SlotBit(index);
}

void TParamObj::SetBool(int32_t index, bool value) {
  ZN_ASSERT(index >= 0 && index < GetCount());
  const int32_t low = value ? 1 : 0;
  if ((Slots[index] & 0xFF) == low) return;
  // A Boolean occupies the low byte, and the upper 24 bits are kept: 0x1200 set to true becomes
  // 0x1201.
  Slots[index] = (Slots[index] & ~0xFF) | low;
  ChangeMask |= SlotBit(index);
}

void TParamObj::SetIntFlagLower(int32_t index, int32_t value) {
  ZN_ASSERT(index >= 0 && index < GetCount());
  if (Slots[index] == value) return;
  Slots[index] = value;
  // Marks the slots below this one and not the slot itself: index 3 gives 8 - 1 = 7, bits 0 to 2.
  ChangeMask |= SlotBit(index) - 1;
}

// The types must match but the counts need not; the block takes over the slot count of the source.
void TParamObj::Assign(const TParamObj& source) {
  ZN_ASSERT(source.TypeID == TypeID);
  ChangeMask = source.ChangeMask;
  Slots = source.Slots;
}

void TParamObj::ResetToDefaults() {
  // Built aside because GetDefaultValues takes the number of values from Slots. ChangeMask stays
  // as it is.
  TParamStream defaults;
  GetDefaultValues(defaults);
  Slots = std::move(defaults);
}

// Blocks of up to 31 slots of equal count record the differing slots bit by
// bit; anything else (counts differ, a larger block, no old copy) records the
// whole block on both sides. A larger block that is equal records nothing.
bool TParamObj::CompareValues(const TParamStream& other, uint32_t& oldMask, uint32_t& newMask) const {
  oldMask = 0;
  newMask = 0;
  const bool sameCount = !other.empty() && other.size() == Slots.size();
  if (sameCount && Slots.size() > kMaskableSlots && other == Slots) return false;
  if (sameCount && Slots.size() <= kMaskableSlots) {
    // Slots 5, 7, 9 against 5, 8, 9 differ at index 1, which gives mask 0b010 for both sides.
    for (size_t i = 0; i < Slots.size(); ++i)
      if (Slots[i] != other[i]) newMask |= 1u << i;
    oldMask = newMask;
    return newMask != 0;
  }
  // Each side carries its own count, so undo can bring back a block of another size.
  oldMask = static_cast<uint32_t>(other.size()) | kWholeBlockMask;
  newMask = static_cast<uint32_t>(Slots.size()) | kWholeBlockMask;
  return true;
}

void TParamObj::GetMaskedValues(uint32_t mask, const TParamStream& source, TParamStream& values) {
  if (mask & kWholeBlockMask) {
    const size_t n = MaskCount(mask);
    ZN_ASSERT(n == 0 || n == source.size());
    values.assign(source.begin(), source.begin() + std::min(n, source.size()));
    return;
  }
  // The set bits give the number of values, which are packed without gaps: mask 0b101 over 4, 5, 6
  // yields 4, 6.
  values.assign(static_cast<size_t>(std::popcount(mask)), 0);
  size_t next = 0;
  for (size_t i = 0; i < std::min(source.size(), kMaskableSlots); ++i)
    if (mask & (1u << i)) values[next++] = source[i];
}

void TParamObj::ApplyMaskedValues(uint32_t mask, const TParamStream& values) {
  if (mask & kWholeBlockMask) {
    const size_t n = MaskCount(mask);
    // The block takes the recorded size; slots added by growing it start at 0 until the values are
    // copied in.
    Slots.resize(n);
    std::copy_n(values.begin(), std::min(n, values.size()), Slots.begin());
    return;
  }
  // The reverse of the packing in GetMaskedValues: mask 0b101 with values 4, 6 writes slots 0 and
  // 2 and leaves slot 1 alone. It stops when the values run out.
  size_t next = 0;
  for (size_t i = 0; i < std::min(Slots.size(), kMaskableSlots) && next < values.size(); ++i)
    if (mask & (1u << i)) Slots[i] = values[next++];
}

std::unique_ptr<TParamChanges> TParamObj::CreateChanges(const TParamStream& old) const {
  uint32_t oldMask, newMask;
  if (!CompareValues(old, oldMask, newMask)) return nullptr;
  auto changes = std::make_unique<TParamChanges>();
  changes->TypeID = TypeID;
  changes->OldMask = oldMask;
  changes->NewMask = newMask;
  // Old values come from the older copy and new ones from the current slots, each packed by its
  // own mask.
  GetMaskedValues(oldMask, old, changes->OldValues);
  GetMaskedValues(newMask, Slots, changes->NewValues);
  return changes;
}

bool TParamObj::SaveToStream(TDataStream& stream, bool withHeader) const {
  if (withHeader) {
    stream.WriteInteger(kParamBlockMarker);
    stream.WriteInteger(TypeID);
    stream.WriteCardinal(static_cast<uint32_t>(Slots.size()) | kWholeBlockMask);
  }
  // Without the header the count is not stored, so the reader must already have the right number
  // of slots.
  return WriteParamValues(stream, Slots);
}

bool TParamObj::LoadFromStream(TDataStream& stream, bool withHeader) {
  if (!withHeader) return ReadSlots(stream, static_cast<uint32_t>(Slots.size()));

  uint8_t header[12];
  const int64_t start = stream.GetPosition();
  // A short header and a wrong marker end in the same exception; its text gives the type and the
  // number of bytes consumed.
  if (!stream.ReadBuffer(header, sizeof header) || static_cast<int32_t>(LoadLE32(header)) != kParamBlockMarker) {
    throw EParamReadError("Error Reading ParamBlock: [" + std::to_string(TypeID) + "] " +
                          std::to_string(stream.GetPosition() - start));
  }
  const int32_t storedType = static_cast<int32_t>(LoadLE32(header + 4));
  const uint32_t stored = LoadLE32(header + 8);
  const uint32_t count = MaskCount(stored);
  // An empty block takes its size from the stream, within the limit below. One that already has
  // slots keeps its size, and a smaller stored count returns false with the values still unread.
  if (Slots.empty()) {
    ZN_ASSERT(stored & kWholeBlockMask);
    ZN_ASSERT(storedType == TypeID);
    if (count == 0) return true;
    ZN_ASSERT(count < kMaxStoredParamSlots);
  } else {
    ZN_ASSERT(count <= Slots.size());
    ZN_ASSERT(storedType == TypeID);
    if (count < Slots.size()) return false;
  }
  return ReadSlots(stream, count);
}

bool TParamObj::ReadSlots(TDataStream& stream, uint32_t count) {
  // Read into a separate buffer, so a failure leaves the present slots in place.
  TParamStream values;
  if (!ReadParamValues(stream, count, values)) return false;
  Slots = std::move(values);
  return true;
}

}  // namespace zn
