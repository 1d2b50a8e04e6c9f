#pragma once
// Packed records that list and tree controls put into a command's payload
// (a TDataBinaryString) to say what the user did: a selection change in a
// list, and a relink of the selection in a tree. A byte string of another
// length, or without the record's tag, is not the record.
#include <cstdint>
#include <optional>
#include <string>

namespace zn {

class TData;

// Selection change in a list: 20 bytes, little-endian: tag, first item index
// (negative: nothing selected), last item index, a value not read, kind,
// toggle variant, two bytes not read.
struct TListSelectRecord {
  static constexpr uint32_t kTag = 0x2392D4F2;
  static constexpr int32_t kSize = 20;
  int32_t First = -1;
  int32_t Last = -1;
  int32_t Reserved = 0;
  uint8_t Kind = 0;     // see below
  uint8_t Variant = 0;  // toggle variant of kind kListSelectToggle
};
static_assert(4 + 3 * sizeof(int32_t) + 2 * sizeof(uint8_t) + 2 == TListSelectRecord::kSize);

enum : uint8_t { kListSelectSet = 1, kListSelectToggle = 2, kListSelectAdd = 3 };
enum : uint8_t { kListToggleAdd = 1, kListToggleRemove = 2 };

// Relink of the selection in a tree: 12 bytes: tag, a value not read,
// placement, operation, two bytes not read.
struct TRelinkRecord {
  static constexpr uint32_t kTag = 0x2392D4F3;
  static constexpr int32_t kSize = 12;
  int32_t Reserved = 0;
  uint8_t Placement = 0;  // see below
  uint8_t Operation = 0;  // 0 copy, 1 or 2 move
};
static_assert(4 + sizeof(int32_t) + 2 * sizeof(uint8_t) + 2 == TRelinkRecord::kSize);

enum : uint8_t { kRelinkToTop = 1, kRelinkOnto = 2, kRelinkUnder = 3 };
enum : uint8_t { kRelinkCopy = 0, kRelinkMove = 1, kRelinkMoveAlso = 2 };

std::string EncodeListSelectRecord(const TListSelectRecord& record);
std::string EncodeRelinkRecord(const TRelinkRecord& record);
// The record a payload carries, or nothing for a null payload, another kind
// of value, another length or another tag.
std::optional<TListSelectRecord> DecodeListSelectRecord(const TData* payload);
std::optional<TRelinkRecord> DecodeRelinkRecord(const TData* payload);

}  // namespace zn
