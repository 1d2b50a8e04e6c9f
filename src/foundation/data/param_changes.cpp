/*
 * Saves and loads change records of parameter blocks and lists of them. A record is a head of five
 * 32-bit numbers followed by the old and the new values; the masks in the head must agree with the
 * value counts before any value is read. Loading returns null on failure, so no half-read record
 * reaches the caller.
 */
#include "foundation/data/param_changes.h"

#include <algorithm>
#include <bit>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// A mask selects exactly as many values as a record built by CreateChanges
// holds for it; anything else is a damaged record.
bool MaskMatchesCount(uint32_t mask, size_t count) {
  // For a whole block the remaining bits are the slot count itself; otherwise each set bit stands
  // for one value, so mask 0b1011 needs a count of 3.
  if (mask & kWholeBlockMask) return (mask & ~kWholeBlockMask) == count;
  return static_cast<size_t>(std::popcount(mask)) == count;
}

}  // namespace

std::unique_ptr<TParamChanges> TParamChanges::LoadObjFromStream(TDataStream* stream) {
  if (!stream) return nullptr;
  uint8_t head[20];
  if (!stream->ReadBuffer(head, sizeof head)) return nullptr;
  auto changes = std::make_unique<TParamChanges>();
  changes->TypeID = static_cast<int32_t>(LoadLE32(head));
  changes->OldMask = LoadLE32(head + 4);
  changes->NewMask = LoadLE32(head + 8);
  // A negative count becomes 0 before it turns into an unsigned size, where it would be huge; the
  // mask check then decides whether 0 fits.
  const int32_t oldCount = std::max(static_cast<int32_t>(LoadLE32(head + 12)), 0);
  const int32_t newCount = std::max(static_cast<int32_t>(LoadLE32(head + 16)), 0);
  if (!MaskMatchesCount(changes->OldMask, oldCount) || !MaskMatchesCount(changes->NewMask, newCount)) {
    // The bytes themselves were read without trouble, so the failure has to be recorded on the
    // stream by hand.
    stream->LastOK = false;
    return nullptr;
  }
  if (!ReadParamValues(*stream, oldCount, changes->OldValues) ||
      !ReadParamValues(*stream, newCount, changes->NewValues))
    return nullptr;
  return changes;
}

bool TParamChanges::SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const {
  // Set before the null test, so a call without a stream still yields the loader ID.
  loaderID = GetStreamLoaderID();
  if (!stream) return true;
  stream->WriteInteger(TypeID);
  stream->WriteCardinal(OldMask);
  stream->WriteCardinal(NewMask);
  stream->WriteInteger(static_cast<int32_t>(OldValues.size()));
  stream->WriteInteger(static_cast<int32_t>(NewValues.size()));
  return WriteParamValues(*stream, OldValues) && WriteParamValues(*stream, NewValues);
}

TParamChanges* TParamListChanges::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? items_[index].get() : nullptr;
}

std::unique_ptr<TParamListChanges> TParamListChanges::LoadObjFromStream(TDataStream* stream) {
  auto list = std::make_unique<TParamListChanges>();
  // A list that fails partway is discarded together with the records already read.
  if (!stream || !stream->ReadObjectList(list->items_)) return nullptr;
  return list;
}

bool TParamListChanges::SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const {
  loaderID = GetStreamLoaderID();
  return !stream || stream->WriteObjectList(items_);
}

void RegisterParamChangeLoaders() {
  RegisterStreamLoader<TParamChanges>();
  RegisterStreamLoader<TParamListChanges>();
}

}  // namespace zn
