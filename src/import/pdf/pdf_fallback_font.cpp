/*
 * Opens an installed font chosen by name and answers character, advance and outline queries from
 * it. Open returns null unless a face was found, so the other methods use face_ without a check.
 * CharToUnicode turns a code into the character that GetAdvance and GetGlyphPath look up, and both
 * divide by em_ to give sizes as fractions of the em.
 */
#include "import/pdf/pdf_fallback_font.h"

#include "import/model/font_outline.h"
#include "platform/code_page.h"

namespace zn {

std::string FallbackFamilyOf(const std::string& baseFont, int32_t& style) {
  std::string name = baseFont;
  // A subset prefix: six capitals and "+".
  if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
  style = 0;
  if (name.find("Bold") != std::string::npos || name.find("Black") != std::string::npos) style |= 1;
  if (name.find("Italic") != std::string::npos || name.find("Oblique") != std::string::npos) style |= 2;
  // The style words are searched before this cut because they mostly follow the mark:
  // "Arial,BoldItalic" gives style 3 and family "Arial". Without a mark the whole name is kept.
  const size_t end = name.find_first_of("-,");
  std::string family = name.substr(0, end);
  // "TimesNewRomanPSMT" and "Times-Roman" both mean Times.
  if (family.ends_with("PSMT")) family.resize(family.size() - 4);
  if (family.ends_with("MT")) family.resize(family.size() - 2);
  return family.empty() ? "Helvetica" : family;
}

TPdfFallbackFont::TPdfFallbackFont(std::unique_ptr<TFontFace> face) : face_(std::move(face)) {
  const TFontFaceMetrics metrics = face_->Metrics();
  // The default stays when the face reports no em size, so em_ cannot become a zero divisor.
  if (metrics.EmSquare > 0) em_ = metrics.EmSquare;
}

std::unique_ptr<TPdfFallbackFont> TPdfFallbackFont::Open(const std::string& baseFont, const std::string& subtype) {
  if (subtype == "Type0") return nullptr;
  int32_t style = 0;
  const std::string family = FallbackFamilyOf(baseFont, style);
  std::unique_ptr<TFontFace> face = TFontFace::OpenInstalled(family, style, true);
  if (!face) return nullptr;
  return std::unique_ptr<TPdfFallbackFont>(new TPdfFallbackFont(std::move(face)));
}

char32_t TPdfFallbackFont::CharToUnicode(uint32_t code) const {
  if (code > 0xFF) return 0;
  const std::u16string text = Cp1252ToUtf16(std::string(1, static_cast<char>(code)));
  return text.empty() ? 0 : text.front();
}

double TPdfFallbackFont::GetAdvance(char32_t unicode) const {
  // A 0 from CharToUnicode means no character and is treated like a glyph the face lacks.
  const uint16_t glyph = unicode ? face_->GlyphIndex(unicode) : kMissingGlyph;
  TFontGlyphMetrics metrics;
  if (glyph == kMissingGlyph || !face_->GlyphMetrics(glyph, metrics)) return 0;
  return metrics.CellIncX / em_;
}

bool TPdfFallbackFont::GetGlyphPath(char32_t unicode, TVectorPath& path) const {
  const uint16_t glyph = unicode ? face_->GlyphIndex(unicode) : kMissingGlyph;
  if (glyph == kMissingGlyph) return false;
  const std::vector<TFontPathPoint> outline = face_->GlyphOutline(glyph);
  if (outline.empty()) return false;
  AddFontOutline(path, outline, [&](const TFontPathPoint& p) { return TPoint2D{p.X / em_, p.Y / em_}; });
  return true;
}

}  // namespace zn
