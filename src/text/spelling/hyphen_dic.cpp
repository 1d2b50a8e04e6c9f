/*
 * Finds where a word may be broken, using letter patterns with digits between the letters. The
 * constructor indexes the patterns by their letters alone in a linearly probed table. Hyphenate
 * looks up pieces of the word, keeps the highest digit for each gap and allows a break where that
 * digit is odd; HyphenMask packs the resulting points into bits.
 */
#include "text/spelling/hyphen_dic.h"

#include "foundation/assertion.h"
#include "platform/code_page.h"
#include "text/spelling/spell_hash.h"

namespace zn {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string PatternKey(std::string_view pattern) {
  std::string key;
  for (const char c : pattern)
    if (!IsDigit(c)) key.push_back(c);
  return key;
}

// The byte hash made non-negative as a signed number.
uint32_t KeyHash(std::string_view key) {
  const auto h = static_cast<int32_t>(SpellHash(key));
  return h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
}

}  // namespace

THyphenDic::THyphenDic(std::vector<std::string> Patterns) : patterns_(std::move(Patterns)) {
  probe_.assign(2 * patterns_.size(), kEmpty);
  const size_t size = probe_.size();
  for (size_t line = 0; line < patterns_.size(); ++line) {
    const size_t start = SpellHashSlot(KeyHash(PatternKey(patterns_[line])), size);
    // Patterns with the same letters all get slots, but FindPattern stops at the first one added.
    for (size_t k = 0; k < size; ++k) {
      uint32_t& slot = probe_[(start + k) % size];
      if (slot == line) break;
      if (slot == kEmpty) {
        slot = static_cast<uint32_t>(line);
        break;
      }
    }
  }
}

std::string THyphenDic::FindPattern(std::string_view Key) const {
  ZN_ASSERT_MSG(Cp1252LowerCase(Key) == Key, "Need to convert to lowercase");
  const size_t size = probe_.size();
  if (size == 0) return {};
  const size_t start = SpellHashSlot(KeyHash(Key), size);
  for (size_t k = 0; k < size; ++k) {
    const uint32_t slot = probe_[(start + k) % size];
    if (slot == kEmpty) return {};
    if (PatternKey(patterns_[slot]) == Key) return patterns_[slot];
  }
  return {};
}

std::string THyphenDic::Hyphenate(std::string_view Word) const {
  if (Word.size() <= 3) return {};
  // The dots let a pattern apply only at the start or end of a word.
  const std::string w = "." + Cp1252LowerCase(Word) + ".";
  const size_t m = w.size();
  // Values[q] (1-based) belongs to the gap between w[q] and w[q + 1].
  std::string values(m + 1, '0');
  for (size_t i = 1; i + 2 <= m; ++i) {
    for (size_t length = 2; length <= kMaxKeyLength && i + length - 1 <= m; ++length) {
      const std::string pattern = FindPattern(std::string_view(w).substr(i - 1, length));
      size_t counter = 1;
      for (const char c : pattern) {
        if (!IsDigit(c)) {
          ++counter;
          continue;
        }
        // A digit before the pattern's first letter may point before w.
        const size_t gap = i + counter;
        if (gap < 3 || gap - 2 > m) continue;
        char& value = values[gap - 2];
        // A 2 cancels another pattern's 1, and a 3 allows the break again.
        if (c > value) value = c;
      }
    }
  }
  // Points count the letters before the break, at least two, with at least one after it: four
  // letters make m = 6 and can get points 2 and 3.
  std::string points;
  // A point is one byte, so words past 256 letters get points up to there.
  for (size_t q = 3; q + 2 <= m && q - 1 <= 0xFF; ++q)
    if ((values[q] - '0') % 2 == 1) points.push_back(static_cast<char>(q - 1));
  return points;
}

uint32_t THyphenDic::HyphenMask(std::string_view Points) {
  uint32_t mask = 0;
  // Point 2 sets bit 1; point 33 wraps round to bit 0, which it shares with point 1.
  for (const char b : Points.substr(0, 32)) mask |= 1u << ((static_cast<uint8_t>(b) + 31u) % 32u);
  return mask;
}

}  // namespace zn
