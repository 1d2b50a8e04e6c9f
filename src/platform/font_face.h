#pragma once
// TFontFace: one face of an outline font as the text layer needs it, read
// with FreeType: metrics in font units as the classic desktop font services
// report them, glyph indexes, glyph metrics, outlines as recorded drawing
// paths (cubic Beziers, integer font units, y upward), the pairs of the
// legacy kerning table, the whole font file and its name records.
//
// Faces come from an installed family (found through fontconfig) or from
// font bytes held in memory. Font bytes carried by documents are untrusted:
// they are opened for this process only, never installed for the system,
// and refused above kMaxFontBlobSize. Every query on a face that failed to
// open answers the neutral value. A face is not to be used by two threads
// at once; its owner serialises the calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// The largest font file this program hands to the font engine or stores.
inline constexpr size_t kMaxFontBlobSize = 10u * 1024u * 1024u;

// The glyph index answered for a character the face has no glyph for.
inline constexpr uint16_t kMissingGlyph = 0xFFFF;

// Face metrics in font units.
struct TFontFaceMetrics {
  float EmSquare = 2048;
  int32_t Ascent = 0;        // above the baseline (the face's Windows ascent)
  int32_t Descent = 0;       // below the baseline, positive
  int32_t AveCharWidth = 0;
  uint8_t CharSet = 0;       // 2 for a symbol font, else 0
  // Family in the high nibble (0x10 roman, 0x20 swiss, 0x30 modern,
  // 0x40 script, 0x50 decorative), pitch bits in the low nibble.
  uint8_t PitchAndFamily = 0;
};

// Metrics of one glyph in font units, y upward.
struct TFontGlyphMetrics {
  int32_t CellIncX = 0;   // advance
  int32_t OriginX = 0;    // left of the black box
  int32_t OriginY = 0;    // top of the black box
  int32_t BlackBoxX = 0;  // width
  int32_t BlackBoxY = 0;  // height
};

// Point types of a recorded path: a figure start, a line end, one of the
// three points of a cubic Bezier; kPathClose marks a figure's last point.
enum : uint8_t {
  kPathStart = 0,
  kPathLine = 1,
  kPathBezier = 3,
  kPathClose = 0x80,
};

struct TFontPathPoint {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Type = kPathStart;
};

// A kerning pair of the legacy table by glyph index, in font units.
struct TGlyphKernPair {
  uint16_t First = 0;
  uint16_t Second = 0;
  int32_t Amount = 0;
};

// One record of the face's name table.
struct TFontNameRecord {
  uint16_t PlatformID = 0;
  uint16_t EncodingID = 0;
  uint16_t LanguageID = 0;
  uint16_t NameID = 0;
  std::string Bytes;
};

class TFontFace {
 public:
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  // The installed face of Family that best matches Style (bit 0 bold,
  // bit 1 italic); null when no installed family has that name, unless
  // Substitute lets the closest installed family stand in.
  static std::unique_ptr<TFontFace> OpenInstalled(const std::string& family, int32_t style, bool substitute = false);
  // A face from font file bytes, kept for this process only; null for bytes
  // above kMaxFontBlobSize or that the engine refuses.
  static std::unique_ptr<TFontFace> OpenFromMemory(std::string bytes);

  std::string FamilyName() const;
  // "Regular", "Bold Italic", ...; empty when the face names none.
  std::string StyleName() const;
  TFontFaceMetrics Metrics() const;
  // kMissingGlyph for a character without glyph.
  uint16_t GlyphIndex(char32_t ch) const;
  // False for an index the face does not have or cannot load.
  bool GlyphMetrics(uint16_t glyph, TFontGlyphMetrics& metrics) const;
  // The glyph's figures; empty for a blank glyph or a failure.
  std::vector<TFontPathPoint> GlyphOutline(uint16_t glyph) const;
  // Horizontal pairs of the legacy 'kern' table (format 0); none without.
  std::vector<TGlyphKernPair> KerningPairs() const;
  // The smallest character mapped to each glyph (0 for none), for reporting
  // pairs by character.
  std::vector<char32_t> GlyphCharacters() const;
  // The font file; false when it is larger than kMaxFontBlobSize or unreadable.
  bool FileBytes(std::string& bytes) const;
  std::vector<TFontNameRecord> NameRecords() const;

  // The engine's face, defined where the engine is used.
  struct TImpl;

 private:
  explicit TFontFace(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zn
