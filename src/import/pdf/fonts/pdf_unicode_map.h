#pragma once
// ToUnicode CMaps: the text behind each character code of a font. The
// parser reads "bfchar" pairs and "bfrange" ranges (both the incrementing
// and the array form); the code space is not needed for lookups.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "import/pdf/pdf_file.h"

namespace zn {

// The most codes one "bfrange" may span (two-byte codes at most).
inline constexpr uint32_t kMaxUnicodeMapRange = 0x10000;

class TUnicodeMap {
 public:
  void Add(uint32_t code, std::u16string text) { items_[code] = std::move(text); }
  // Empty when the code has no entry.
  std::u16string GetText(uint32_t code) const;
  // One character gives that character, a longer text its ligature code
  // point (0xFFFF when none), no entry the code itself.
  uint16_t UnicodeOf(uint32_t code) const;
  bool Empty() const { return items_.empty(); }

 private:
  std::map<uint32_t, std::u16string> items_;
};

class TUnicodeMap_Parser {
 public:
  explicit TUnicodeMap_Parser(const TPDF_File& file) : file_(file) {}
  // Null when the object is no stream, its data cannot be read or it holds
  // no tokens.
  std::unique_ptr<TUnicodeMap> Parse(int32_t objNum) const;
  // The map of CMap text.
  static std::unique_ptr<TUnicodeMap> ParseText(const std::string& text);

 private:
  const TPDF_File& file_;
};

}  // namespace zn
