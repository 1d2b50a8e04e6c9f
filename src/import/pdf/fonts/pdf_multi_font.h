#pragma once
// Glyph sources of PDF fonts. Each font of a page becomes one TMultiFont
// that answers the Unicode value of a one-byte code or of a two-byte code
// (CID), and the advance and outline (em units, y up) of a glyph by that
// value. TMultiFont_Generic serves outlines decoded from an embedded Type 1
// or CFF program; the embedded TrueType source and the installed stand-in
// live beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/model/vector_path.h"
#include "import/pdf/fonts/pdf_encodings.h"
#include "import/pdf/fonts/pdf_font_widths.h"

namespace zn {

// Font descriptor metrics in em units.
struct TPDFFontMetrics {
  float Ascent = 0;
  float AvgWidth = 0;
  float CapHeight = 0;
  float Descent = 0;
  int32_t Flags = 0;
  float ItalicAngle = 0;
  float Leading = 0;
  float MaxWidth = 0;
  float XHeight = 0;
};

enum : uint8_t {
  kEncodingSimple = 0,
  kEncodingTrueType = 1,
  kEncodingCid = 2,
};

enum : uint8_t {
  kFontTypeFallback = 1,
  kFontTypeGeneric = 2,
  kFontTypeTrueType = 3,
};

class TMultiFont {
 public:
  virtual ~TMultiFont() = default;
  virtual uint8_t GetEncodingKind() const = 0;
  virtual const TPDFFontMetrics& GetMetrics() const { return metrics_; }
  virtual uint8_t GetFontType() const = 0;
  virtual char32_t CharToUnicode(uint32_t code) const = 0;
  virtual char32_t CIDToUnicode(uint32_t code) const = 0;
  // False without a glyph or for a blank one.
  virtual bool GetGlyphPath(char32_t unicode, TVectorPath& path) const = 0;
  // In em; 0 without a glyph.
  virtual double GetAdvance(char32_t unicode) const = 0;
  // The outline of Code shown as Unicode; a font whose glyphs are keyed by
  // code finds the glyph by the code, which tells glyphs apart that share
  // a Unicode value.
  virtual bool GetCodeGlyphPath(uint32_t code, char32_t unicode, TVectorPath& path) const {
    (void)code;
    return GetGlyphPath(unicode, path);
  }

  // Codes of shown strings take two bytes (a composite "Type0" font).
  bool TwoByteCodes() const { return twoByte_; }
  void SetTwoByteCodes(bool twoByte) { twoByte_ = twoByte; }
  void SetMetrics(const TPDFFontMetrics& metrics) { metrics_ = metrics; }
  // The advance of Code (em) shown as Unicode: the font dictionary's width
  // when it gives widths, else the glyph's own.
  double AdvanceOfCode(uint32_t code, char32_t unicode) const {
    return codeWidths_ ? codeWidths_->Of(code) : GetAdvance(unicode);
  }
  void SetCodeWidths(std::unique_ptr<TPdfCodeWidths> widths) { codeWidths_ = std::move(widths); }
  int32_t ObjNum = 0;
  std::string Name;

 protected:
  TPDFFontMetrics metrics_;

 private:
  bool twoByte_ = false;
  std::unique_ptr<TPdfCodeWidths> codeWidths_;
};

struct TGenericGlyph {
  float Advance = 0;   // em
  TVectorPath Path;    // em, y up
  uint16_t Unicode = 0;
  uint16_t Code = 0;   // character code or CID
  int32_t Index = -1;  // in its font
};

class TGenericFont {
 public:
  void AddGlyph(std::unique_ptr<TGenericGlyph> glyph);
  // Builds the code and Unicode indexes; once, after the last glyph.
  void Sort();
  const TGenericGlyph* FindByCode(uint16_t code) const;
  const TGenericGlyph* FindByUnicode(uint16_t unicode) const;
  int32_t GlyphCount() const { return static_cast<int32_t>(glyphs_.size()); }

  TPDFFontMetrics Metrics;
  std::string Name;
  std::unique_ptr<TPdfEncodingTable> Encoding;  // null when none
  uint8_t CidKeyed = kEncodingSimple;           // kEncodingCid for a CID-keyed font

 private:
  std::vector<std::unique_ptr<TGenericGlyph>> glyphs_;
  std::vector<const TGenericGlyph*> byCode_;
  std::vector<const TGenericGlyph*> byUnicode_;
};

class TMultiFont_Generic final : public TMultiFont {
 public:
  explicit TMultiFont_Generic(std::unique_ptr<TGenericFont> font);
  uint8_t GetEncodingKind() const override { return font_->CidKeyed; }
  const TPDFFontMetrics& GetMetrics() const override { return font_->Metrics; }
  uint8_t GetFontType() const override { return kFontTypeGeneric; }
  // Through the encoding table when the font has one, else as a CID; an
  // unmapped code of 41 or above shows a bullet.
  char32_t CharToUnicode(uint32_t code) const override;
  char32_t CIDToUnicode(uint32_t code) const override;
  bool GetGlyphPath(char32_t unicode, TVectorPath& path) const override;
  double GetAdvance(char32_t unicode) const override;
  // By CID for a composite font of CID-keyed glyphs.
  bool GetCodeGlyphPath(uint32_t code, char32_t unicode, TVectorPath& path) const override;
  const TGenericFont& Font() const { return *font_; }

 private:
  std::unique_ptr<TGenericFont> font_;
};

}  // namespace zn
