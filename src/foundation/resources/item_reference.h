#pragma once
// Item references of the resource servers.
//
// Document objects, properties and pickers name a resource item by a signed
// 32-bit reference:
//   0 .. 0xFFFFFE      position in the document's active list (local index)
//   bit 0x1000000 set  catalogue position in the low 24 bits
//   0xFFFFFF           no item (what every lookup answers that finds nothing)
//   -1                 "not found" of IndexOfID and "not shown" of the pick-list
//                      maps; never resolved and never counted
#include <cstdint>

namespace zn {

inline constexpr int32_t kNoItemRef = 0xFFFFFF;
inline constexpr int32_t kNotFoundRef = -1;
inline constexpr int32_t kChoiceRefFlag = 0x1000000;
inline constexpr int32_t kItemRefIndexMask = 0xFFFFFF;

// New item IDs are handed out upward from here (the first one is one above).
inline constexpr int32_t kItemIDBase = 0x4000000;

// The lists refuse to grow past these sizes.
inline constexpr int32_t kMaxChoiceItems = 0xFFFE;
inline constexpr int32_t kMaxActiveItems = 0xFFFFFE;

// Negative values (-1 above all) are never catalogue references, although
// their bit pattern carries the flag.
constexpr bool IsChoiceRef(int32_t ref) { return ref >= 0 && (ref & kChoiceRefFlag) != 0; }
constexpr int32_t ChoiceRefIndex(int32_t ref) { return ref & kItemRefIndexMask; }
constexpr int32_t MakeChoiceRef(int32_t index) { return index | kChoiceRefFlag; }

}  // namespace zn
