#pragma once
// The direct RGB colours a document uses (fill references $1RRGGBB), each
// with the number of uses counted, sorted by the 24 colour bits. The
// document's local colour server owns the list; the colour panels show its
// entries as the document's colours.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

class TSimpleColorObj {
 public:
  explicit TSimpleColorObj(uint32_t value) { SetColor(value); }

  // Keeps the low 24 bits of Value as the colour, marked with $10000000.
  void SetColor(uint32_t value) { Value = (value & 0xFFFFFF) | 0x10000000; }
  // The opaque ARGB colour.
  uint32_t GetColor32() const { return (Value & 0xFFFFFF) | 0xFF000000; }
  void GetRGB(int32_t& r, int32_t& g, int32_t& b) const;
  // "(R,G,B)" in decimal.
  std::string GetText() const;
  void AddUse(int32_t n) { Uses += n; }
  void SubUse(int32_t n) { Uses -= n; }

  uint32_t Value = 0;
  int32_t Uses = 0;
};

class TSimpleColorList : public TRefObj {
 public:
  TSimpleColorList() = default;
  ~TSimpleColorList() override;

  // Counts one use of the colour (only the low 24 bits of Value count); a new
  // colour gets its entry in order.
  void AddColor(uint32_t value);
  // Takes back one use; the entry goes when no use is left. Nothing for a
  // colour not in the list.
  void ReleaseColor(uint32_t value);
  // Bisection on the low 24 bits: true with the entry's index, or false with
  // the index where the colour belongs.
  bool FindColor(uint32_t value, int32_t& index) const;
  // Null when out of range.
  TSimpleColorObj* GetItem(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

 private:
  std::vector<TSimpleColorObj*> entries_;  // owned
};

}  // namespace zn
