#pragma once
// TZNFontObjTTF: the font object of an installed TrueType or OpenType
// family. It measures glyphs and takes their outlines from the font face at
// its em size (so that outline points are exact font units), normalises them
// to em units, keeps companion objects for the family's bold, italic and
// bold-italic faces, leans the regular outline for an italic the family
// lacks, answers pair kerning from the legacy kerning table and caches per
// character the metrics and outline in its glyph cache, whose boxes the text
// characters share.
//
// An object rebuilt from a document's stored glyph cache (CacheOnly) answers
// only the characters in that cache, with the stored metrics, so that text
// keeps its shapes where the font is missing.
//
// The lazy fills (cache, kerning, companions) and the face calls run under
// the object's own lock: painters read fonts on their threads too.
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "platform/font_face.h"
#include "text/font_obj.h"
#include "text/font_sig_obj.h"
#include "text/glyph_cache.h"
#include "text/kerning_list.h"

namespace zn {

class TDataStream;

class TZNFontObjTTF : public TZNFontObj {
 public:
  ~TZNFontObjTTF() override;

  // The installed family (the closest one stands in for a missing family).
  static TRef<TZNFontObjTTF> Create(const std::string& faceName, int32_t style);
  // From a stored glyph cache (required): name, style and metrics come from
  // it, and no glyph is added to it.
  static TRef<TZNFontObjTTF> CreateFromCache(TRef<TznFontCache> cache);
  // From font file bytes a document carries, opened for this process only;
  // empty or refused bytes fall back to the installed family.
  static TRef<TZNFontObjTTF> CreateFromMemory(const std::string& faceName, int32_t style, std::string fontData);

  std::string GetFaceName() const override { return faceName_; }
  uint8_t GetStyle() const override { return style_; }
  uint8_t GetFamilyKind() const override;
  TRef<TGMFPathList> GetGlyphOutline(uint16_t glyphIndex, int32_t style) const override;
  TRef<TGMFPathList> GetVertGlyphOutline(uint16_t glyphIndex, int32_t style) const override;
  TRef<TGlyphBox> GetGlyphBox(uint16_t glyphIndex, int32_t style) const override;
  TRef<TGlyphBox> GetVertGlyphBox(uint16_t glyphIndex, int32_t style) const override;
  TRef<TGlyphBox> GetCharGlyph(char16_t ch, int32_t style) const override;
  TRef<TGlyphBox> GetVertCharGlyph(char16_t ch, int32_t style) const override;
  uint16_t GetGlyphIndex(char16_t ch, int32_t style) const override;
  float GetKerning(uint16_t first, uint16_t second, int32_t style) const override;
  float GetCapScale() const override;
  float GetLineHeight() const override;
  // The picker strip (the face name in the face, cached in CacheFolder) and
  // the large preview: the character grid with the strip, the face name
  // (red for a font rebuilt from a stored glyph cache), the family kind and
  // the faces the family offers.
  std::unique_ptr<TBitmap32> GetPreviewBitmap(const std::string& cacheFolder) const override;
  std::unique_ptr<TBitmap32> GetStyledPreview(const std::string& cacheFolder) const override;

  // The family's faces: bit 0 regular, 1 bold, 2 italic, 3 bold italic.
  int32_t AvailableStyles() const;
  // The object answering Style: a companion face, or this object.
  const TZNFontObjTTF* SelectVariant(int32_t style) const;
  // True for an italic request of a family without italic face.
  bool NeedsObliqueShear(int32_t style) const;
  // Zeroes the use counts of the cached boxes, companions' included.
  void ClearGlyphMarks();
  // Stores the glyphs in use; false when none is.
  bool SaveGlyphCache(TDataStream& stream) const;

  // The family's shape signature; null until one is set.
  TFontSigObj* GetSignature() const { return signature_.get(); }
  // Replaces (and releases) the signature.
  void SetSignature(TRef<TFontSigObj> signature) { signature_ = std::move(signature); }

  bool CacheOnly() const { return cacheOnly_; }
  float EmSize() const { return emSize_; }
  const TFontFaceMetrics& Metrics() const { return metrics_; }
  TznFontCache& Cache() const { return *cache_; }

  TRef<TGMFPathList> MakeGlyphOutline(uint16_t glyphIndex, bool shear) const;
  TRef<TGMFPathList> MakeVertGlyphOutline(uint16_t glyphIndex) const;
  // Null when the face cannot measure the glyph.
  TRef<TGlyphBox> MakeGlyphBox(uint16_t glyphIndex, bool withOutline, bool shear) const;
  TRef<TGlyphBox> MakeVertGlyphBox(uint16_t glyphIndex, bool withOutline) const;
  TRef<TGlyphBox> MakeVertCharBox(char16_t ch) const;
  // The shared cache box of the character; null for a character a
  // CacheOnly object does not hold.
  TRef<TGlyphBox> GetCachedCharBox(char16_t ch, bool shear) const;
  uint16_t LookupGlyphIndex(char16_t ch) const;
  // Em units; the kerning table is read on the first request.
  float PairKerning(uint16_t first, uint16_t second) const;

 private:
  TZNFontObjTTF(std::string faceName, int32_t style, bool isVariant);
  void Initialise(std::unique_ptr<TFontFace> face);
  void InitialiseFromCache(TRef<TznFontCache> cache);
  // Finds the family's faces and makes the companions once.
  void EnsureFaces() const;
  TGlyphPath OutlineOf(uint16_t glyphIndex) const;

  std::string faceName_;
  uint8_t style_ = 0;
  int32_t styleIndex_ = 0;
  bool isVariant_ = false;
  bool cacheOnly_ = false;
  float emSize_ = 2048;
  TFontFaceMetrics metrics_;
  std::unique_ptr<TFontFace> face_;
  TRef<TznFontCache> cache_;
  mutable std::recursive_mutex lock_;
  mutable TRef<TVirtualKerningList> kerning_;
  mutable bool kerningLoaded_ = false;
  mutable bool facesKnown_ = false;
  mutable int32_t availableMask_ = 0;
  // Bold, italic and bold-italic companions.
  mutable std::array<TRef<TZNFontObjTTF>, 3> variants_;
  TRef<TFontSigObj> signature_;
};

}  // namespace zn
