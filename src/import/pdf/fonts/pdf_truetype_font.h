#pragma once
// Embedded TrueType programs ("FontFile2") as glyph sources, read by the
// font engine from memory for this process only (never installed), and the
// reader of a TrueType "name" table's family and style names.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/pdf/fonts/pdf_multi_font.h"
#include "platform/font_face.h"

namespace zn {

// Family (name id 1, else the PostScript name, id 6) and style (id 2) of
// the font file's "name" table, searched by platform 0 to 4; false when no
// family is found or the table does not read.
bool GetTTFNames(std::string_view data, std::string& family, std::string& subFamily);

class TMultiFont_embeddedTTF final : public TMultiFont {
 public:
  // Null when the engine refuses the bytes. CidToGid maps the CIDs of a
  // composite font to glyph indexes (empty: identity); a simple font looks
  // its one-byte codes up in the program's character map.
  static std::unique_ptr<TMultiFont_embeddedTTF> Create(int32_t objNum, std::string data, bool composite,
                                                        std::vector<uint16_t> cidToGid);

  uint8_t GetEncodingKind() const override { return kEncodingTrueType; }
  uint8_t GetFontType() const override { return kFontTypeTrueType; }
  // The code itself: glyphs are looked up by code.
  char32_t CharToUnicode(uint32_t code) const override { return code; }
  char32_t CIDToUnicode(uint32_t code) const override { return code; }
  bool GetGlyphPath(char32_t code, TVectorPath& path) const override;
  double GetAdvance(char32_t code) const override;

 private:
  TMultiFont_embeddedTTF(std::unique_ptr<TFontFace> face, bool composite, std::vector<uint16_t> cidToGid);
  uint16_t GlyphOf(char32_t code) const;

  std::unique_ptr<TFontFace> face_;
  bool composite_;
  std::vector<uint16_t> cidToGid_;
  float em_ = 2048;
};

}  // namespace zn
