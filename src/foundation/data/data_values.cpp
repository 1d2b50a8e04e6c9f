/*
 * Implements reading, comparing, storing and saving for the plain value kinds. Compare asks the
 * other item for a value of its own kind through a getter and hands it to the typed comparison; -2
 * means the other item is null or has no such value. Numbers and texts order in opposite
 * directions, so the sign of a result depends on the kind. The stream constructors and
 * SaveToStream must agree on the layout, because ReadDataRecord checks the size written in the
 * record head.
 */
#include "foundation/data/data_values.h"

#include "foundation/text/float_text.h"
#include "foundation/general_utils.h"
#include "foundation/stream/stream.h"
#include "platform/code_page.h"
#include "platform/locale_format.h"

namespace zn {
namespace {

// Numbers answer from the argument's side: 1 when it is the greater.
template <class T>
int32_t OrderOfArgument(T own, T argument) {
  // An own value of 3 against an argument of 5 gives 1.
  if (argument > own) return 1;
  return argument < own ? -1 : 0;
}

// Texts answer from the item's side: 1 when its own text sorts after.
int32_t OrderOfOwnText(std::u16string_view own, std::u16string_view argument) {
  // The standard comparison may return any magnitude; reducing it to -1, 0 or 1 keeps -2 free for
  // items that do not compare.
  const int c = own.compare(argument);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Overwrites Target with Value when they differ; true then.
template <class T>
bool StoreIfDifferent(const T& value, T& target) {
  if (target == value) return false;
  target = value;
  return true;
}

}  // namespace

// ---- TDataInt ---------------------------------------------------------------

TDataInt::TDataInt(TStream& stream) : TData(stream), Value(ReadLE<int32_t>(stream)) {}

std::u16string TDataInt::GetAsText() const {
  const std::string digits = std::to_string(Value);
  // The digits and the minus sign are ASCII, so widening them one by one is enough.
  return {digits.begin(), digits.end()};
}
std::unique_ptr<TData> TDataInt::Clone() const { return CloneAs<TDataInt>(Value); }
// The source writes straight into Value, and its answer tells whether it had an integer to give. A
// null source gives false.
bool TDataInt::AssignFrom(const TData* source) { return source && source->GetInt(Value); }

bool TDataInt::GetInt(int32_t& value) const {
  value = Value;
  return true;
}

int32_t TDataInt::Compare(const TData* other) const {
  // Left unset on purpose: it is read only after GetInt has returned true.
  int32_t v;
  return other && other->GetInt(v) ? CompareInt(v) : -2;
}

int32_t TDataInt::CompareInt(int32_t value) const { return OrderOfArgument(Value, value); }
bool TDataInt::StoreInt(int32_t& value) const { return StoreIfDifferent(Value, value); }

void TDataInt::SaveToStream(TStream& stream) const {
  // The size given here and the bytes written next must change together, or ReadDataRecord refuses
  // the record.
  WriteRecordHead(stream, kDataTypeInt, 4);
  WriteLE(stream, Value);
}

// ---- TDataBool --------------------------------------------------------------

TDataBool::TDataBool(TStream& stream) : TData(stream), Value(ReadLE<uint8_t>(stream) != 0) {}

std::u16string TDataBool::GetAsText() const { return Value ? u"True" : u"False"; }
std::unique_ptr<TData> TDataBool::Clone() const { return CloneAs<TDataBool>(Value); }
bool TDataBool::AssignFrom(const TData* source) { return source && source->GetBool(Value); }

bool TDataBool::GetBool(bool& value) const {
  value = Value;
  return true;
}

int32_t TDataBool::Compare(const TData* other) const {
  bool v;
  return other && other->GetBool(v) ? CompareBool(v) : -2;
}

// Compared as 0 and 1, so an own False against an argument of True gives 1.
int32_t TDataBool::CompareBool(bool value) const { return OrderOfArgument<int>(Value, value); }
bool TDataBool::StoreBool(bool& value) const { return StoreIfDifferent(Value, value); }

void TDataBool::SaveToStream(TStream& stream) const {
  WriteRecordHead(stream, kDataTypeBool, 1);
  // Written as exactly 1 or 0, although the stream constructor takes any nonzero byte as true.
  WriteLE<uint8_t>(stream, Value ? 1 : 0);
}

// ---- TDataFloat -------------------------------------------------------------

TDataFloat::TDataFloat(TStream& stream) : TData(stream), Value(ReadLE<float>(stream)) {}

std::u16string TDataFloat::GetAsText() const {
  // The number is formatted first; the locale's separator is put in while the text is widened.
  return WidenWithSeparator(FloatToGeneralText(Value, 15), LocaleDecimalSeparator());
}

std::unique_ptr<TData> TDataFloat::Clone() const { return CloneAs<TDataFloat>(Value); }
bool TDataFloat::AssignFrom(const TData* source) { return source && source->GetFloat(Value); }

bool TDataFloat::GetFloat(float& value) const {
  value = Value;
  return true;
}

int32_t TDataFloat::Compare(const TData* other) const {
  float v;
  return other && other->GetFloat(v) ? CompareFloat(v) : -2;
}

// The tolerance is tested before the order, so nearly equal singles give 0 here while StoreFloat,
// which compares exactly, still overwrites the target and returns true.
int32_t TDataFloat::CompareFloat(float value) const {
  if (AlmostEqual(Value, value)) return 0;
  return value > Value ? 1 : -1;
}

bool TDataFloat::StoreFloat(float& value) const { return StoreIfDifferent(Value, value); }

void TDataFloat::SaveToStream(TStream& stream) const {
  WriteRecordHead(stream, kDataTypeFloat, 4);
  WriteLE(stream, Value);
}

// ---- TDataString ------------------------------------------------------------

TDataString::TDataString(TStream& stream) : TData(stream), Value(ReadCountedText(stream)) {}

std::u16string TDataString::GetAsText() const { return Value; }
std::unique_ptr<TData> TDataString::Clone() const { return CloneAs<TDataString>(Value); }
bool TDataString::AssignFrom(const TData* source) { return source && source->GetString(Value); }

bool TDataString::GetString(std::u16string& value) const {
  value = Value;
  return true;
}

// GetString is also answered by TDataBinaryString, so a wide text and a byte string do compare
// with each other, by their characters.
int32_t TDataString::Compare(const TData* other) const {
  std::u16string v;
  return other && other->GetString(v) ? CompareString(v) : -2;
}

// An own "b" against "a" gives 1, whereas an own 2 against 1 gives -1 in TDataInt.
int32_t TDataString::CompareString(std::u16string_view value) const { return OrderOfOwnText(Value, value); }
bool TDataString::StoreString(std::u16string& value) const { return StoreIfDifferent(Value, value); }

void TDataString::SaveToStream(TStream& stream) const {
  WriteRecordHead(stream, kDataTypeString, CountedTextSize(Value));
  WriteCountedText(stream, Value);
}

// ---- TDataBinaryString ------------------------------------------------------

TDataBinaryString::TDataBinaryString(TStream& stream) : TData(stream), Value(ReadCount(stream, 1), '\0') {
  stream.ReadBuffer(Value.data(), static_cast<int64_t>(Value.size()));
}

// A fixed placeholder; the content itself is available through GetString.
std::u16string TDataBinaryString::GetAsText() const { return u"<binary data>"; }
std::unique_ptr<TData> TDataBinaryString::Clone() const { return CloneAs<TDataBinaryString>(Value); }

bool TDataBinaryString::GetString(std::u16string& value) const {
  value = Cp1252ToUtf16(Value);
  return true;
}

int32_t TDataBinaryString::Compare(const TData* other) const {
  std::u16string v;
  return other && other->GetString(v) ? CompareString(v) : -2;
}

// The bytes are converted before comparing, so the order is that of the resulting UTF-16 code
// units and not of the raw bytes.
int32_t TDataBinaryString::CompareString(std::u16string_view value) const {
  return OrderOfOwnText(Cp1252ToUtf16(Value), value);
}

void TDataBinaryString::SaveToStream(TStream& stream) const {
  // The body is a 4-byte count followed by the bytes: 3 bytes of data give a size of 7.
  WriteRecordHead(stream, kDataTypeBinaryString, static_cast<int32_t>(sizeof(int32_t) + Value.size()));
  WriteLE(stream, static_cast<int32_t>(Value.size()));
  stream.WriteBuffer(Value.data(), static_cast<int64_t>(Value.size()));
}

}  // namespace zn
