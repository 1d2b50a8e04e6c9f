/*
 * Gives the base value its default answers (no text, no clone, no conversion, comparison result
 * -2), so a derived kind overrides just what it supports. It also writes the record head that a
 * kind puts before its payload, and reads back the ID and Desc part. Both constructors raise a
 * process-wide atomic counter and the destructor lowers it, which is the balance that
 * CheckNoDataItemsLeft asserts on.
 */
#include "foundation/data/data.h"

#include <atomic>

#include "foundation/assertion.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

// Painter threads create and free typed values too.
std::atomic<int32_t> gLiveDataCount{0};

}  // namespace

TData::TData(int32_t id) : ID(id) { ++gLiveDataCount; }

// ID is declared before Desc and so is read first, as the record has it. If either read throws,
// the destructor does not run and the counter stays as it was.
TData::TData(TStream& stream) : ID(ReadLE<int32_t>(stream)), Desc(ReadCountedText(stream)) {
  // Counted once the base stands: from here on a failing read of the kind's
  // payload runs the destructor.
  ++gLiveDataCount;
}

TData::~TData() { --gLiveDataCount; }

std::u16string TData::GetAsText() const { return {}; }
std::unique_ptr<TData> TData::Clone() const { return nullptr; }
bool TData::AssignFrom(const TData*) { return false; }

bool TData::GetInt(int32_t&) const { return false; }
bool TData::GetBool(bool&) const { return false; }
bool TData::GetFloat(float&) const { return false; }
bool TData::GetString(std::u16string&) const { return false; }

// Two empty values are not comparable either, so merging one into another marks it as differing.
int32_t TData::Compare(const TData*) const { return -2; }
int32_t TData::CompareInt(int32_t) const { return -2; }
int32_t TData::CompareBool(bool) const { return -2; }
int32_t TData::CompareFloat(float) const { return -2; }
int32_t TData::CompareString(std::u16string_view) const { return -2; }

bool TData::StoreInt(int32_t&) const { return false; }
bool TData::StoreBool(bool&) const { return false; }
bool TData::StoreFloat(float&) const { return false; }
bool TData::StoreString(std::u16string&) const { return false; }

void TData::SaveToStream(TStream& stream) const { WriteRecordHead(stream, kDataTypeEmpty, 0); }

void TData::WriteRecordHead(TStream& stream, int32_t typeCode, int32_t payloadSize) const {
  WriteLE(stream, kDataRecordMarker);
  WriteLE(stream, typeCode);
  // Counts what follows this field: with a two-unit Desc and a 4-byte payload, 4 + (4 + 4) + 4 =
  // 16, and the whole record takes 28 bytes.
  WriteLE(stream, static_cast<int32_t>(sizeof(int32_t)) + CountedTextSize(Desc) + payloadSize);
  WriteLE(stream, ID);
  WriteCountedText(stream, Desc);
}

int32_t TData::CountedTextSize(std::u16string_view text) {
  return static_cast<int32_t>(sizeof(int32_t) + 2 * text.size());
}

void TData::WriteCountedText(TStream& stream, std::u16string_view text) {
  WriteLE(stream, static_cast<int32_t>(text.size()));
  for (const char16_t unit : text) WriteLE(stream, static_cast<uint16_t>(unit));
}

std::u16string TData::ReadCountedText(TStream& stream) {
  std::u16string text(static_cast<size_t>(ReadCount(stream, 2)), u'\0');
  for (char16_t& unit : text) unit = ReadLE<uint16_t>(stream);
  return text;
}

int32_t TData::ReadCount(TStream& stream, int32_t unitSize) {
  const int32_t count = ReadLE<int32_t>(stream);
  // Multiplied in 64 bits, since 2000000000 two-byte units would overflow 32. ReadCountedText
  // allocates only after this check has passed.
  if (count < 0 || static_cast<int64_t>(count) * unitSize > stream.Remaining())
    throw EReadError("Stream read error");
  return count;
}

void SetDataFlag(TData& item, int bit) {
  if (bit >= 0 && bit <= 7) item.Flags = static_cast<uint8_t>(item.Flags | (1u << bit));
}

void ClearDataFlag(TData& item, int bit) {
  if (bit >= 0 && bit <= 7) item.Flags = static_cast<uint8_t>(item.Flags & ~(1u << bit));
}

int32_t LiveDataCount() { return gLiveDataCount.load(); }

void CheckNoDataItemsLeft() {
  const int32_t count = LiveDataCount();
  ZN_ASSERT_MSG(count == 0, std::to_string(count) + " Data Items left");
}

}  // namespace zn
