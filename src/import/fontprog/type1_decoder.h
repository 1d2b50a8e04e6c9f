#pragma once
// TType1FontDecoder reads a Type 1 font program (the "FontFile" streams of
// PDF files): it decrypts the eexec part, reads the font's own encoding,
// its Subrs and CharStrings, and runs every glyph into an outline in em
// units with its metrics. Damaged parts leave their data empty: a font
// without readable CharStrings yields no glyphs; a charstring that cannot
// be decoded leaves its glyph out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/fontprog/type1_charstring.h"

namespace zn {

struct TCharacterNameEncoding {
  uint8_t Code = 0;
  std::string Name;
};

struct TGenericType1Glyph {
  uint16_t Value = 0;  // Unicode of the name, else its code in the font's encoding, else 0
  std::string Name;
  float LeftSideBearing = 0;
  float InkWidth = 0;
  float RightSideBearing = 0;
  TVectorPath Path;  // em units, y up
  float AdvanceWidth() const { return LeftSideBearing + InkWidth + RightSideBearing; }
};

// The most Subrs a font may declare.
inline constexpr int64_t kMaxType1Subrs = 500;

class TType1FontDecoder {
 public:
  // ClearLength > 0: the bytes from that 1-based position on are eexec
  // encrypted; < 0: they start after the word "eexec" and its line end;
  // 0: nothing is encrypted.
  TType1FontDecoder(std::string text, int64_t clearLength);

  void Decode();
  int32_t GlyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
  const TGenericType1Glyph* GetGlyph(int32_t index) const;
  const std::vector<TCharacterNameEncoding>& EncodingEntries() const { return encoding_; }
  // The code of Name in the font's encoding; -1 when absent.
  int32_t CodeOfName(const std::string& name) const;

 private:
  void ReadEncoding();
  void ReadSubrs();
  void ReadGlyphs();

  std::string data_;
  size_t eexecStart_ = std::string::npos;  // where the decrypted part begins
  std::vector<TCharacterNameEncoding> encoding_;
  std::vector<TT1CharString> subrs_;
  std::vector<std::unique_ptr<TGenericType1Glyph>> glyphs_;
};

}  // namespace zn
