#pragma once
// TBaseTextStream: the abstract stream that other parts read characters
// through, and the small records declared with the text cells: tab stops and
// the stream-level value changes that undo records carry.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

class TTextChar;

class TBaseTextStream : public TRefObj {
 public:
  // Borrowed; null when Index is out of range.
  virtual TTextChar* GetChar(int32_t index) const = 0;
  virtual int32_t GetCharCount() const = 0;
  virtual int32_t GetLastPlacedIndex() const = 0;
};

// Tab alignment kinds.
enum : int32_t { kTabLeft = 0, kTabCentre = 1, kTabRight = 2, kTabDecimal = 3 };

// One tab stop; also its stored form of 16 bytes (the last two zero).
struct TTabStop {
  // Position in the sorted list, from 0.
  int32_t Number = 0;
  // Distance from the box's left edge.
  float Position = 0;
  int32_t Alignment = kTabLeft;
  char16_t DecimalChar = 0;
  uint16_t Reserved = 0;
};
static_assert(sizeof(TTabStop) == 16);
using TTabArray = std::vector<TTabStop>;

// Kinds of stream-level values an undo record changes.
enum : int32_t {
  kStreamLineSpacing = 2,
  kStreamTracking = 3,
  kStreamBoxWidth = 4,
  kStreamBoxHeight = 5,
};

struct TTextStreamElement {
  int32_t Kind = 0;
  float ValueBefore = 0;
  float ValueAfter = 0;
};
using TTextStreamElements = std::vector<TTextStreamElement>;

}  // namespace zn
