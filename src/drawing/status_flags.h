#pragma once
// Status flags of the link tree. Flags 0-7 describe an object's lasting
// state, 8 ends that group, 9-24 are transient signals that the document's
// update passes set and consume. A set of them is one 32-bit word, bit n for
// flag n.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

enum TznStatusFlag : uint8_t {
  sfNone,
  sfNewChildStatus,  // the child status must be recomputed from the children
  sfSelected,
  sfOnlySelected,
  sfActive,
  sfWarpGroup,  // copied by Assign
  sfWarpChild,  // copied by Assign
  sfCloneObj,
  lsMarker_End_Persistant_Status,
  lsNewSelFlag,
  lsUpdateArea,  // the link holds redraw areas
  lsBoundsChanged,
  lsChangingDrw,
  lsChangingGeo,
  lsChangingPos,
  lsDeleting,
  lsChangingLink,
  lsChangedDrw,
  lsChangedGeo,
  lsChangedPos,
  lsAdded,
  lsChangedLink,
  lsInvalidGizmos,
  lsInvalidWarpGeo,
  lsInvalidSrcLink,
};

inline constexpr int kStatusFlagCount = lsInvalidSrcLink + 1;

class TznStatusFlags {
 public:
  constexpr TznStatusFlags() = default;
  constexpr TznStatusFlags(std::initializer_list<TznStatusFlag> flags) {
    for (TznStatusFlag f : flags) bits_ |= Bit(f);
  }
  static constexpr TznStatusFlags FromBits(uint32_t bits) {
    TznStatusFlags s;
    s.bits_ = bits;
    return s;
  }

  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  // False for a flag number above 31.
  constexpr bool Contains(TznStatusFlag f) const { return (bits_ & Bit(f)) != 0; }
  constexpr bool Intersects(TznStatusFlags other) const { return (bits_ & other.bits_) != 0; }

  friend constexpr TznStatusFlags operator+(TznStatusFlags a, TznStatusFlags b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr TznStatusFlags operator-(TznStatusFlags a, TznStatusFlags b) { return FromBits(a.bits_ & ~b.bits_); }
  friend constexpr TznStatusFlags operator*(TznStatusFlags a, TznStatusFlags b) { return FromBits(a.bits_ & b.bits_); }
  TznStatusFlags& operator+=(TznStatusFlags other) { return *this = *this + other; }
  TznStatusFlags& operator-=(TznStatusFlags other) { return *this = *this - other; }
  friend constexpr bool operator==(TznStatusFlags, TznStatusFlags) = default;

 private:
  static constexpr uint32_t Bit(TznStatusFlag f) { return f < 32 ? uint32_t{1} << f : 0; }
  uint32_t bits_ = 0;
};

static_assert(sizeof(TznStatusFlags) == 4);

// The flags an update pass processes, in the order it processes them.
using TznStatusFlagsArray = std::vector<TznStatusFlag>;

// "sfSelected", "lsDeleting", ...; empty for a value outside 0-24.
std::string_view StatusFlagName(TznStatusFlag flag);
// The names of the flags 0-24 in the set, in ascending order, joined by Separator.
std::string StatusFlagsToText(TznStatusFlags flags, std::string_view separator);

}  // namespace zn
