/*
 * Fills, sorts and searches a font face's kerning pairs. Adding only appends and marks the list
 * dirty; the sort waits for the outermost EndUpdate, so loading many pairs costs one sort. The
 * binary search in FindPair, and GetKerning through it, relies on that order.
 */
#include "text/kerning_list.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "text/glyph_metrics.h"

namespace zn {
namespace {

// The key orders by first then second glyph index, both unsigned.
bool KeyLess(const TVirtualKernPair& a, const TVirtualKernPair& b) { return a.Key < b.Key; }

class TUpdateBracket {
 public:
  explicit TUpdateBracket(TVirtualKerningList& list) : list_(list) { list_.BeginUpdate(); }
  ~TUpdateBracket() { list_.EndUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  TVirtualKerningList& list_;
};

}  // namespace

void TVirtualKerningList::EndUpdate() {
  if (--updateCount_ > 0) return;
  updateCount_ = 0;
  if (dirty_) {
    // The stable sort keeps pairs with equal keys in the order they were added, and the lower
    // bound in FindPair then finds the earliest of them.
    std::stable_sort(pairs_.begin(), pairs_.end(), KeyLess);
    dirty_ = false;
  }
}

void TVirtualKerningList::AddPair(uint16_t first, uint16_t second, float amount) {
  ZN_ASSERT_MSG(updateCount_ > 0, "Kerning pair added outside an update");
  pairs_.push_back({KernPairKey(first, second), amount});
  dirty_ = true;
}

void TVirtualKerningList::Clear() {
  pairs_.clear();
  dirty_ = false;
}

bool TVirtualKerningList::FindPair(uint16_t first, uint16_t second, int32_t& index) const {
  // KeyLess compares keys alone, so the probe's amount plays no part.
  const TVirtualKernPair probe{KernPairKey(first, second), 0};
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), probe, KeyLess);
  index = static_cast<int32_t>(it - pairs_.begin());
  return it != pairs_.end() && it->Key == probe.Key;
}

float TVirtualKerningList::GetKerning(uint16_t first, uint16_t second) const {
  int32_t index;
  return FindPair(first, second, index) ? pairs_[index].Amount : 0.0f;
}

void TVirtualKerningList::LoadFromSource(const IKerningPairSource& source, float emSize) {
  TUpdateBracket bracket(*this);
  // Clearing comes before the source is asked, so a source without pairs leaves an empty list, not
  // the old one.
  Clear();
  const std::vector<TKerningRecord> records = source.GetKerningPairs();
  if (records.empty()) return;
  // With an em size of 2048, an amount of -512 font units becomes -0.25 em.
  const float scale = emSize == 0.0f ? 1.0f : 1.0f / emSize;
  for (const TKerningRecord& r : records) {
    uint16_t first = kNoGlyph, second = kNoGlyph;
    source.GetGlyphIndices(r.First, r.Second, first, second);
    AddPair(first, second, static_cast<float>(r.Amount) * scale);
  }
}

}  // namespace zn
