#pragma once
// TZNFontObj: the one interface through which text reaches a font. The text
// stream measures characters with it, the text object draws its glyph
// outlines, the font server keeps one per installed family and the pickers
// draw previews. The TrueType and the 3-D font objects derive from it; this
// base gives the neutral answers (nil, 0, kNoGlyph, 1.0) and never throws.
//
// Metrics are em units (1.0 = the font's em square), heights and advances
// positive. A glyph is addressed by a UTF-16 code unit or by a glyph index
// (kNoGlyph: none). Style numbers select a face: bit 0 bold, bit 1 italic.
// Objects handed out are counted: the caller gets one reference.
//
// Font objects are read from the GUI thread and from painter threads at the
// same time; kinds that fill caches lazily guard those fills themselves.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/matrix_obj.h"
#include "text/gmf_path.h"
#include "text/glyph_metrics.h"

namespace zn {

// Family kinds: one picker category per kind.
enum : uint8_t {
  kFamilyGeneric = 0,
  kFamilyDecorative = 1,
  kFamilyModern = 2,
  kFamilyRoman = 3,
  kFamilyScript = 4,
  kFamilySwiss = 5,
  kFamilySymbol = 6,
  kFamily3D = 7,
};

// The character set of symbol fonts.
inline constexpr uint8_t kSymbolCharSet = 2;

// The family kind of a TrueType font from its pitch-and-family byte (the
// family in the high nibble) and its character set; a symbol character set
// wins over the family.
uint8_t FamilyKindOf(uint8_t pitchAndFamily, uint8_t charSet);

// The upper-case form of one UTF-16 code unit (simple case mapping; a unit
// without one, or half a surrogate pair, stays as it is).
char16_t UpCaseUnit(char16_t ch);
// The lower-case form, by the same rule.
char16_t LowCaseUnit(char16_t ch);

class TZNFontObj : public TRefObj {
 public:
  virtual int32_t GetFontType() const { return 0; }
  virtual std::string GetFaceName() const { return {}; }
  virtual int32_t GetFontFlags() const { return 0; }
  virtual uint8_t GetStyle() const { return 0; }
  virtual uint8_t GetFamilyKind() const { return kFamilyGeneric; }
  // Hooks kept in the interface for font kinds; none gives them an effect.
  virtual void PrepareMatrix(const IMatrix* /*a*/, const IMatrix* /*b*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void PrepareMatrixEx(const IMatrix* /*a*/, const IMatrix* /*b*/, int32_t /*x*/) {}
  // The glyph's outline for horizontal and for vertical text.
  virtual TRef<TGMFPathList> GetGlyphOutline(uint16_t /*glyphIndex*/, int32_t /*style*/) const { return nullptr; }
  virtual TRef<TGMFPathList> GetVertGlyphOutline(uint16_t /*glyphIndex*/, int32_t /*style*/) const {
    return nullptr;
  }
  // A new box with the outline attached.
  virtual TRef<TGlyphBox> GetGlyphBox(uint16_t /*glyphIndex*/, int32_t /*style*/) const { return nullptr; }
  virtual TRef<TGlyphBox> GetVertGlyphBox(uint16_t /*glyphIndex*/, int32_t /*style*/) const { return nullptr; }
  // The box of a character (a TrueType font shares it through its cache).
  virtual TRef<TGlyphBox> GetCharGlyph(char16_t /*ch*/, int32_t /*style*/) const { return nullptr; }
  virtual TRef<TGlyphBox> GetVertCharGlyph(char16_t /*ch*/, int32_t /*style*/) const { return nullptr; }
  virtual void Prepare() {}
  // One-line preview strip (223 x 26) and the large preview with a
  // character grid; the caller owns them.
  virtual std::unique_ptr<TBitmap32> GetPreviewBitmap(const std::string& /*cacheFolder*/) const {
    return nullptr;
  }
  virtual std::unique_ptr<TBitmap32> GetStyledPreview(const std::string& /*cacheFolder*/) const {
    return nullptr;
  }
  // Used by the stream for small and all capitals.
  virtual char16_t UpCaseChar(char16_t ch) const { return UpCaseUnit(ch); }
  virtual uint16_t GetGlyphIndex(char16_t /*ch*/, int32_t /*style*/) const { return kNoGlyph; }
  // Pair kerning in em, added to the first glyph's advance.
  virtual float GetKerning(uint16_t /*first*/, uint16_t /*second*/, int32_t /*style*/) const { return 0.0f; }
  // 1 / cap height: the factor that makes a capital 1.0 high.
  virtual float GetCapScale() const { return 1.0f; }
  // Ascent plus descent.
  virtual float GetLineHeight() const { return 1.0f; }
};

}  // namespace zn
