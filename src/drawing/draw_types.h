#pragma once
// The drawing qualities and view stages that every painter shares.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zn {

// The quality a surface is drawn at. The background painter runs its passes
// in this order, lowest first.
enum TDrawQuality : uint8_t { dqNone, dqRealtime, dqDraft, dqNormal, dqHighQuality };

inline constexpr int kDrawQualityCount = dqHighQuality + 1;

// A set of qualities: one byte, bit n for quality n.
class TDrawQualitys {
 public:
  constexpr TDrawQualitys() = default;
  constexpr TDrawQualitys(std::initializer_list<TDrawQuality> qualities) {
    for (TDrawQuality q : qualities) bits_ |= Bit(q);
  }
  static constexpr TDrawQualitys FromBits(uint8_t bits) {
    TDrawQualitys s;
    s.bits_ = bits;
    return s;
  }
  // Every quality from Low to High (both included).
  static constexpr TDrawQualitys Range(TDrawQuality low, TDrawQuality high) {
    TDrawQualitys s;
    for (int q = low; q <= high; ++q) s.bits_ |= Bit(static_cast<TDrawQuality>(q));
    return s;
  }

  constexpr uint8_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Contains(TDrawQuality q) const { return (bits_ & Bit(q)) != 0; }
  // The lowest quality in the set; the set must not be empty.
  constexpr TDrawQuality Lowest() const {
    int q = 0;
    while (q < kDrawQualityCount - 1 && !Contains(static_cast<TDrawQuality>(q))) ++q;
    return static_cast<TDrawQuality>(q);
  }

  constexpr void Include(TDrawQuality q) { bits_ |= Bit(q); }
  constexpr void Exclude(TDrawQuality q) { bits_ &= static_cast<uint8_t>(~Bit(q)); }
  friend constexpr TDrawQualitys operator*(TDrawQualitys a, TDrawQualitys b) {
    return FromBits(a.bits_ & b.bits_);
  }
  friend constexpr bool operator==(TDrawQualitys, TDrawQualitys) = default;

 private:
  static constexpr uint8_t Bit(TDrawQuality q) { return static_cast<uint8_t>(1u << q); }
  uint8_t bits_ = 0;
};

static_assert(sizeof(TDrawQualitys) == 1);

// The layers of a view, in painting order.
enum TPaintStage : uint8_t {
  psNever,
  psNow,
  psBackground,
  psMediaFrame,
  psGridLayer,
  psMasterPage,
  psCurrentPage,
  psGuideLayer,
  psMediaBorder,
  psTopLayer,
};

// The stages a paint job runs, in order.
using TPaintStageArray = std::vector<TPaintStage>;

}  // namespace zn
