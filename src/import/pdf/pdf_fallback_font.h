#pragma once
// An installed outline font standing in for a PDF font whose own program is
// not read: the family and style come from the font's "BaseFont" name
// ("ABCDEF+Helvetica-BoldOblique" asks for a bold italic Helvetica, or the
// closest installed family). One-byte codes are taken as Windows-1252
// characters, which matches the standard and WinAnsi encodings for the
// letters, digits and punctuation of Western text. Two-byte codes (CID
// fonts) name glyphs of the embedded program and have no stand-in.
#include <memory>
#include <string>

#include "import/model/vector_path.h"
#include "import/pdf/fonts/pdf_multi_font.h"
#include "platform/font_face.h"

namespace zn {

class TPdfFallbackFont final : public TMultiFont {
 public:
  // Null when no installed family can stand in, or for a CID font (Subtype
  // "Type0").
  static std::unique_ptr<TPdfFallbackFont> Open(const std::string& baseFont, const std::string& subtype);

  uint8_t GetEncodingKind() const override { return kEncodingSimple; }
  uint8_t GetFontType() const override { return kFontTypeFallback; }
  char32_t CharToUnicode(uint32_t code) const override;
  char32_t CIDToUnicode(uint32_t) const override { return 0; }
  double GetAdvance(char32_t unicode) const override;
  bool GetGlyphPath(char32_t unicode, TVectorPath& path) const override;

 private:
  explicit TPdfFallbackFont(std::unique_ptr<TFontFace> face);

  std::unique_ptr<TFontFace> face_;
  float em_ = 2048;
};

// The family and style (bit 0 bold, bit 1 italic) a "BaseFont" name asks for.
std::string FallbackFamilyOf(const std::string& baseFont, int32_t& style);

}  // namespace zn
