#pragma once
// Hyphenation points of words by Liang's pattern method, from a pattern
// list with one pattern a line: letters, "." for a word boundary and the
// digits 1..9 between letters ("." "a" "c" "h" "4" allows a break after a
// word-initial "ach"). An odd digit allows a break, an even one forbids it;
// the greatest digit for a gap wins. Patterns and words are Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

class THyphenDic {
 public:
  // Keys of more than this many characters are never looked up.
  static constexpr size_t kMaxKeyLength = 8;

  // Copies the lines and indexes them by their keys (a pattern without its
  // digits).
  explicit THyphenDic(std::vector<std::string> Patterns);

  // The pattern whose key is Key, or empty. Key must be in lower case
  // (else EAssertionFailed "Need to convert to lowercase").
  std::string FindPattern(std::string_view Key) const;
  // The break points of Word, one byte per point, each the number of
  // letters before it, ascending; only after letter 2 up to letter n - 1.
  // Words of 3 or fewer characters have none.
  std::string Hyphenate(std::string_view Word) const;
  // Bit (b - 1) mod 32 for each of the first 32 point bytes b.
  static uint32_t HyphenMask(std::string_view Points);

  size_t GetPatternCount() const { return patterns_.size(); }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  std::vector<std::string> patterns_;
  // Line indexes are 32-bit, so long pattern lists keep every line.
  std::vector<uint32_t> probe_;
};

}  // namespace zn
