#pragma once
// TVirtualKerningList: the pair kerning of one font face, kept per glyph pair
// (not per character pair) in em units and sorted for binary search.
//
// Pairs are added only inside a BeginUpdate / EndUpdate bracket (adding
// outside one is an assertion failure); the outermost EndUpdate sorts them.
// Duplicate keys are kept. Lookups expect a sorted list, so they belong
// outside update brackets.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

struct TVirtualKernPair {
  // First glyph index in the high 16 bits, second in the low 16 bits.
  uint32_t Key = 0;
  // Em units.
  float Amount = 0;
};

inline constexpr uint32_t KernPairKey(uint16_t first, uint16_t second) {
  return (static_cast<uint32_t>(first) << 16) | second;
}

// One kerning pair as a font reports it: two characters and an amount in
// font units.
struct TKerningRecord {
  char16_t First = 0;
  char16_t Second = 0;
  int32_t Amount = 0;
};

// Where a face's kerning pairs come from (the font layer implements it).
class IKerningPairSource {
 public:
  virtual ~IKerningPairSource() = default;
  virtual std::vector<TKerningRecord> GetKerningPairs() const = 0;
  // The glyph indexes of two characters; kNoGlyph (0xFFFF) for a character
  // the face lacks.
  virtual void GetGlyphIndices(char16_t first, char16_t second, uint16_t& firstGlyph,
                               uint16_t& secondGlyph) const = 0;
};

class TVirtualKerningList : public TRefObj {
 public:
  void BeginUpdate() { ++updateCount_; }
  // The outermost end sorts pairs added since the last sort.
  void EndUpdate();
  // Appends a pair; only inside an update bracket.
  void AddPair(uint16_t first, uint16_t second, float amount);
  void Clear();
  int32_t GetCount() const { return static_cast<int32_t>(pairs_.size()); }
  const std::vector<TVirtualKernPair>& Pairs() const { return pairs_; }

  // True with the index of a pair with this key, else false with the index
  // at which one would be inserted (Count for a key above all).
  bool FindPair(uint16_t first, uint16_t second, int32_t& index) const;
  // The amount of the pair, 0 when there is none.
  float GetKerning(uint16_t first, uint16_t second) const;

  // Replaces the pairs by Source's, turned into glyph pairs and scaled from
  // font units by 1 / EmSize (1 for EmSize 0). The bracket is closed however
  // the source ends.
  void LoadFromSource(const IKerningPairSource& source, float emSize);

 private:
  std::vector<TVirtualKernPair> pairs_;
  bool dirty_ = false;
  int32_t updateCount_ = 0;
};

}  // namespace zn
