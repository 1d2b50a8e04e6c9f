#pragma once
// Typed values: one value of a fixed kind under a numeric data ID (property,
// setting or action ID). They carry property values, command payloads,
// published actions and mouse events between modules.
//
// TData is the base and the empty value. Every kind answers the same
// questions: read the value as a given type (false when it cannot), compare
// it (0 equal, 1 or -1 ordered, -2 not comparable), store it into a caller's
// variable (true when that changed the variable), clone it, show it as text,
// and write it as a binary record:
//
//   marker 12345678, type code, size of the rest (8 + 2n + payload),
//   ID, n, n UTF-16 units of Desc, payload       (all integers little-endian)
//
// A typed value is a plain object owned by exactly one holder; data lists and
// commands take over the values handed to them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zn {

class TStream;

inline constexpr int32_t kDataRecordMarker = 12345678;
inline constexpr int32_t kDataRecordHeaderSize = 12;

// Type codes of the binary record.
enum : int32_t {
  kDataTypeEmpty = 101,  // TData, and actions (a method cannot be stored)
  kDataTypeInt = 102,
  kDataTypeBool = 103,
  kDataTypeFloat = 104,
  kDataTypeBinaryString = 105,
  kDataTypeString = 106,
  kDataTypeMouse = 110,
};

// Bits of TData::Flags set by the merging operations of data lists.
inline constexpr int kDataFlagDiffers = 1;  // another source had another value
inline constexpr int kDataFlagTouched = 2;  // set during the current pass

class TData {
 public:
  explicit TData(int32_t id);
  // Reads ID and Desc of a record whose 12-byte header the caller has read.
  // Throws EReadError when the stream ends early or a length is impossible.
  explicit TData(TStream& stream);
  virtual ~TData();
  TData(const TData&) = delete;
  TData& operator=(const TData&) = delete;

  virtual std::u16string GetAsText() const;
  // A new item of the same kind with ID, value and Flags (not Desc); the
  // empty base value gives null.
  virtual std::unique_ptr<TData> Clone() const;
  // Takes Source's value when Source can be read as this kind; false (value
  // untouched) otherwise or for a null Source.
  virtual bool AssignFrom(const TData* source);

  // True and the value when the item can be read as that type; false and
  // Value untouched otherwise.
  virtual bool GetInt(int32_t& value) const;
  virtual bool GetBool(bool& value) const;
  virtual bool GetFloat(float& value) const;
  virtual bool GetString(std::u16string& value) const;

  // -2 for a null Other or one that cannot be read as this kind.
  virtual int32_t Compare(const TData* other) const;
  // Numbers: 1 when the argument is the greater, -1 when the smaller. Texts
  // the other way round: 1 when the item's own text sorts after the argument.
  virtual int32_t CompareInt(int32_t value) const;
  virtual int32_t CompareBool(bool value) const;
  virtual int32_t CompareFloat(float value) const;
  virtual int32_t CompareString(std::u16string_view value) const;

  // Overwrites Value with the item's value when they differ (exactly, not by
  // the near-equality of Compare) and then returns true.
  virtual bool StoreInt(int32_t& value) const;
  virtual bool StoreBool(bool& value) const;
  virtual bool StoreFloat(float& value) const;
  virtual bool StoreString(std::u16string& value) const;

  virtual void SaveToStream(TStream& stream) const;

  int32_t ID;
  // Bits 0..7; see kDataFlagDiffers and kDataFlagTouched.
  uint8_t Flags = 0;
  // Display text of the value ("12.5 mm"); stored in the record, not cloned.
  std::u16string Desc;

 protected:
  // A new T made from ID and Args, with this item's Flags.
  template <class T, class... Args>
  std::unique_ptr<TData> CloneAs(Args&&... args) const {
    auto clone = std::make_unique<T>(ID, std::forward<Args>(args)...);
    clone->Flags = Flags;
    return clone;
  }
  // Writes the record up to the payload; the kind writes its payload next.
  void WriteRecordHead(TStream& stream, int32_t typeCode, int32_t payloadSize) const;
  // Size of Text in a record: its length and its UTF-16 units.
  static int32_t CountedTextSize(std::u16string_view text);
  static void WriteCountedText(TStream& stream, std::u16string_view text);
  static std::u16string ReadCountedText(TStream& stream);
  // A count of UnitSize-byte units that is read next; EReadError when it is
  // negative or more than the stream holds.
  static int32_t ReadCount(TStream& stream, int32_t unitSize);
};

// Sets or clears one bit of Item's flags; bits above 7 are ignored.
void SetDataFlag(TData& item, int bit);
void ClearDataFlag(TData& item, int bit);

// Number of typed values alive in the process.
int32_t LiveDataCount();
// Consistency check at start-up and shutdown: an assertion failure
// "<count> Data Items left" when any typed value is alive.
void CheckNoDataItemsLeft();

}  // namespace zn
