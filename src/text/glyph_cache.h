#pragma once
// The glyph cache of a TrueType font object: per character the metrics and
// the outline in font units, and the glyph boxes made from them, shared by
// every text character that shows the character. It is also the form in
// which a document carries the outlines of the glyphs it uses, so that the
// text still shows where the font is missing.
//
// Stream form (little-endian, no padding): a 43-byte header (u32 0, style
// byte, AscentEm, DescentEm, EmSize as f32, Ascent, Descent, AveCharWidth
// as i32, CharSet and PitchAndFamily bytes, u16 glyph count, 10 zero
// bytes), then per glyph: u16 code, u16 glyph index, f32 advance, 4 x f32
// bounds (left, lower, right, upper), i32 point count p, p type bytes and
// p pairs of f32 points (font units, y upward).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/curve/geo_contour.h"
#include "text/glyph_metrics.h"
#include "text/glyph_path.h"

namespace zn {

class TDataStream;

inline constexpr size_t kGlyphCacheHeaderSize = 43;
inline constexpr size_t kCachedGlyphFixedSize = 28;
// The most glyphs one stream holds (its count field's range).
inline constexpr int32_t kMaxCachedGlyphs = 65535;
// The most outline points one stored glyph may have.
inline constexpr int32_t kMaxCachedGlyphPoints = 99999;

// A new box for a character the font has no glyph for: index kNoGlyph,
// advance 0, the face's ascent and descent, empty bounds, no outline.
TRef<TGlyphBox> MakeMissingGlyphBox(float ascentEm, float descentEm);

class TznCachedGlyph : public TRefObj {
 public:
  char16_t CharCode = 0;
  uint16_t GlyphIndex = kNoGlyph;
  // Em units.
  float Advance = 0;
  // Black box in em, y upward: left, lower (Top), right, upper (Bottom).
  TRect2D Bounds = kEmptyCurveBounds;
  // Font units, y upward; empty when the glyph has no outline.
  TGlyphPath Path;

  TGlyphBox* UprightBox() const { return upright_.get(); }
  TGlyphBox* ShearedBox() const { return sheared_.get(); }
  void SetUprightBox(TRef<TGlyphBox> box) { upright_ = std::move(box); }
  void SetShearedBox(TRef<TGlyphBox> box) { sheared_ = std::move(box); }

  // A new box: for a glyph the font lacks, index kNoGlyph, advance 0 and
  // empty bounds; else the glyph's metrics and its (sheared) outline.
  TRef<TGlyphBox> MakeBox(bool sheared, float ascentEm, float descentEm, float emSize) const;
  TRef<TGMFPathList> MakeOutline(bool sheared, float emSize) const { return MakeEmOutline(Path, sheared, emSize); }
  // The use counts of its boxes added up.
  int32_t GetMarkCount() const;
  void ClearMarks();

  bool SaveToStream(TDataStream& stream) const;
  // Null when the record is cut short or damaged (a point count beyond
  // kMaxCachedGlyphPoints, unknown point types, points that are no numbers).
  static TRef<TznCachedGlyph> LoadFromStream(TDataStream& stream);

 private:
  TRef<TGlyphBox> upright_;
  TRef<TGlyphBox> sheared_;
};

class TznFontCache : public TRefObj {
 public:
  std::string FaceName;
  uint8_t Style = 0;
  float AscentEm = 0;
  float DescentEm = 0;
  float EmSize = 0;
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t AveCharWidth = 0;
  uint8_t CharSet = 0;
  uint8_t PitchAndFamily = 0;

  // Inserts at the glyph's sorted place; a character already present is an
  // internal error ("Duplicate Glyph: " and the code).
  void Add(TRef<TznCachedGlyph> glyph);
  // Binary search: true with the glyph's index, else false with the index
  // where it would go.
  bool Find(char16_t code, int32_t& index) const;
  TznCachedGlyph* FindGlyph(char16_t code) const;
  int32_t GetCount() const { return static_cast<int32_t>(glyphs_.size()); }
  // Null out of range.
  TznCachedGlyph* GetGlyph(int32_t index) const;
  // The glyph's shared box (made on first request), with one reference for
  // the caller; null for a character not in the cache.
  TRef<TGlyphBox> GetBox(char16_t code, bool sheared);
  // Glyphs whose boxes are in use, in code order.
  std::vector<TRef<TznCachedGlyph>> GetMarkedGlyphs() const;
  void ClearMarks();

  // Writes the marked glyphs (at most kMaxCachedGlyphs); nothing, and
  // false, when no glyph is marked.
  bool SaveToStream(TDataStream& stream) const;
  // Null for a stream that is short, holds no glyph, repeats a character
  // or has a damaged record; nothing of a refused stream is kept.
  static TRef<TznFontCache> LoadFromStream(TDataStream& stream);

 private:
  std::vector<TRef<TznCachedGlyph>> glyphs_;
};

}  // namespace zn
